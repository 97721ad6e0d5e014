#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "game/rules/Board.h"
#include "game/stage/StageData.h"

namespace Game::Stage::Block {
class BlockController;
class GoalController;
}  // namespace Game::Stage::Block
namespace Game::Player::Owner {
class OwnerController;
}

namespace Game::Stage {

/// Everything class-wide that belongs to the stage in play, kept in one place so that one reset
/// returns the game to a fresh process's state. The rules live in `Board`; the rest is what the
/// scene objects need beside it: which objects stand for the board's walls, goals and
/// characters, and the flags of the moment (a move in progress, the goal sound, the clear
/// report, the pad's publishing).
struct StageState {
  /// The process's one stage state.
  static StageState& I();
  /// Back to a fresh process: no stage, no board, no objects, every flag at its default, and a
  /// new LeftCloneNum observable without subscribers. References to the fields stay valid.
  static void Reset();

  const StageData* CurrentStageData = nullptr;
  /// -1 until a stage has been loaded.
  std::int32_t CurrentStageId = -1;
  /// The rules after the latest request.
  std::optional<Rules::Board> Board;
  /// The board as the characters stand now: during a move, the phase being played.
  std::optional<Rules::Board> Shown;
  /// The wall object of every wall cell, by state index.
  std::vector<Engine::Ref<Block::BlockController>> Walls;
  /// The goal markers by origin index.
  std::map<std::int32_t, Engine::Ref<Block::GoalController>> Goals;
  /// The owner list: index 0 the starting character, then each clone in the order made; an entry
  /// empties when its character falls out. Parallel to the board's entries.
  std::vector<Engine::Ref<Player::Owner::OwnerController>> Owners;
  /// From an accepted move until the fall step that ends it.
  bool IsProcessing = false;
  /// Whether the "goal" sound has played since the last move began.
  bool IsGoalSoundDone = false;
  /// Whether the end of the clear animation has been reported for this stage.
  bool IsClearReported = false;
  /// The pad publishes requests only while true.
  bool IsInputActive = true;
  /// Clones still allowed, as shown to the player; 0 after a clear.
  std::unique_ptr<Engine::Observable<std::int32_t>> LeftCloneNum =
      std::make_unique<Engine::Observable<std::int32_t>>(0);

  /// The board before each action of this attempt that changed it, oldest first; undo takes
  /// the last one back. A stage build (a retry too) starts it empty.
  std::vector<Rules::Board> History;
  /// The actions taken in this attempt: History's size, as the HUD shows it.
  std::unique_ptr<Engine::Observable<std::int32_t>> Moves =
      std::make_unique<Engine::Observable<std::int32_t>>(0);
  /// True while the board at rest can no longer be cleared by any presses.
  std::unique_ptr<Engine::Observable<bool>> IsDeadEnd =
      std::make_unique<Engine::Observable<bool>>(false);

  /// How the last clear went, for the clear screen.
  struct ClearResult {
    std::int32_t StageId = 0;
    std::int32_t Moves = 0;
    /// The stage's shortest solution; -1 when the search found none.
    std::int32_t Par = -1;
    bool IsNewBest = false;
    /// Stars earned against par, 1 to 3.
    std::int32_t Stars = 0;
    /// The fewest moves this stage has been cleared in, this clear included.
    std::int32_t BestMoves = 0;
    /// This clear was the first time every catalogue stage stood cleared.
    bool CompletesCatalogue = false;
  };
  std::optional<ClearResult> LastClear;
};

}  // namespace Game::Stage
