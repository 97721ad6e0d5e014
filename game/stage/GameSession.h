#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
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

/// One stage in play, from its build (a retry too) until the next: the rules' board with its
/// history and, beside it, what the scene objects need: which objects stand for the board's
/// ground, goals and characters, whether a move is in progress, and how the clear went. The game
/// screen's GameSessionHolder keeps the one in play, which the stage manager begins anew for
/// every stage it builds; nothing else keeps a copy, so two sessions never share anything.
class GameSession {
 public:
  /// A session for stage `stageId` of `data` as a build leaves it: the ground only, no character
  /// yet, no history. `data` must outlive the session.
  GameSession(const StageData& data, std::int32_t stageId);

  /// The session of the stage in play, or null before the first build and after the game screen
  /// has gone: the one view the class-wide names of the game's components read.
  static GameSession* Current() { return current; }
  /// Makes `session` the one in play (null: none).
  static void MakeCurrent(GameSession* session) { current = session; }

  /// What a new stage's session takes from the one before: its characters, which stay listed
  /// until the owner model takes them down when the new stage initializes.
  void TakeOver(GameSession& previous);

  const StageData* CurrentStageData = nullptr;
  std::int32_t CurrentStageId = -1;
  /// The rules after the latest request.
  std::optional<Rules::Board> Board;
  /// The board as the characters stand now: during a move, the phase being played.
  std::optional<Rules::Board> Shown;
  /// The board before each action of this attempt that changed it, oldest first; undo takes
  /// the last one back.
  std::vector<Rules::Board> History;
  /// An attempt given up by a retry: the board it had reached and its history.
  struct Attempt {
    Rules::Board Board;
    std::vector<Rules::Board> History;
  };
  /// The attempts of this stage given up by retries, oldest first; an undo with no history left
  /// brings the last one back.
  std::vector<Attempt> Retried;
  /// Whether an undo has anything to take back.
  bool CanUndo() const { return !History.empty() || !Retried.empty(); }
  /// Keeps `previous`'s attempts, and `previous` itself when it had taken a step, as attempts
  /// given up by the retry that begins this session.
  void KeepRetried(GameSession& previous);

  /// The object of every drawn ground cell (walls, one-way cells), by state index.
  std::vector<Engine::Ref<Block::BlockController>> Walls;
  /// The goal markers by origin index.
  std::map<std::int32_t, Engine::Ref<Block::GoalController>> Goals;
  /// The owner list: index 0 the starting character, then each clone in the order made; an entry
  /// empties when its character falls out. Parallel to the board's entries.
  std::vector<Engine::Ref<Player::Owner::OwnerController>> Owners;
  /// From an accepted move until the fall step that ends it.
  bool IsProcessing = false;

  /// How the clear went, for the clear screen.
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
    /// This clear was the first time every stage of its world stood cleared: the ending plays.
    bool CompletesWorld = false;
  };
  std::optional<ClearResult> LastClear;

  /// A flag of the session in play seen as a class-wide bool: reads false and ignores writes
  /// while no session is in play. What lets the names the game's components give their flags
  /// stay class-wide while the flags belong to the session.
  template <bool GameSession::*Field>
  struct Flag {
    operator bool() const { return current && current->*Field; }
    Flag& operator=(bool value) {
      if (current) current->*Field = value;
      return *this;
    }
  };

 private:
  static inline GameSession* current = nullptr;
};

}  // namespace Game::Stage
