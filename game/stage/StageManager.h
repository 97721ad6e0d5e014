#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/stage/StageData.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/blocks/BlockController.h"

namespace Engine {
class SceneObject;
}
namespace Game::Input {
class InputListener;
}
namespace Game::Player::Owner {
class OwnerManager;
class OwnerController;
}  // namespace Game::Player::Owner
namespace Game::Stage::Block {
class GoalController;
}

namespace Game::Stage {

class StageCreator;

/// The logical model of the stage being played: a grid of cells, each empty or holding one block,
/// with a border round the stage and room above it for stacked clones; the sideways move and the
/// gravity pass; the clone rule, the button states, the clear test and the taking-down of a
/// cleared stage. The grid is class-wide (one per process) so that the player factory and every
/// character's mover reach it without an instance.
///
/// Grid layout for a stage of Size (sx, sy) and clone limit L: width sx + 2, height sy + L + 3;
/// grid row 0 is a border row below the stage, rows 1..sy hold the stage, the L + 2 rows above it
/// start empty; columns 0 and sx + 1 are border columns. State index = row * width + column.
class StageManager : public Engine::Component {
 public:
  /// Scene data: the catalogue, the pad and the owner model (all outlive this component).
  const StageDataHolder* holder = nullptr;
  Input::InputListener* inputListener = nullptr;
  Player::Owner::OwnerManager* ownerManager = nullptr;

  /// Enters `controller` into the cell of origin index `originIdx`, replacing what it held.
  static void AddBlock(Block::BlockController* controller, int originIdx);
  /// (row + 1) * width + (column + 1) for the origin index's row and column.
  static int GetStateIdxByOriginIdx(int originIdx);
  /// True only when the cell directly below `controller` holds a wall. Takes any block so that
  /// a character passes its PlayerController without this header knowing that class.
  static bool IsGround(const Block::BlockController* controller);

  /// One player move: every character steps one cell in `direction`, then, 0.24 s later, the
  /// gravity pass; the buttons are refreshed and the clear test runs when everything has landed.
  /// The caller has set IsProcessing of the owner model; the end of the gravity pass clears it.
  void Move(Input::Direction direction);
  /// Refreshes the buttons, then runs the clear test (after a clone or a switch).
  void OnSequenceEnd();
  /// Makes a clone of `owner` on top of the column of characters standing on it and enters it
  /// in the grid; null when the owner is not in the grid (logged) or a wall closes the column.
  Engine::SceneObject* Clone(Player::Owner::OwnerController* owner);

  // Read-only views of the class-wide state, for the scene's tests and the trace dump.
  static const StageData* CurrentStageData() { return currentStageData; }
  static std::int32_t CurrentStageId() { return currentStageId; }
  static Engine::Vector2Int StateSize() { return stateSize; }
  /// The block in state index `idx`, or null for an empty (or destroyed) cell.
  static Block::BlockController* BlockAt(int idx);
  /// The state index holding `controller`, or -1.
  static int IndexOf(const Block::BlockController* controller);
  static Block::GoalController* GoalAt(int originIdx);

  /// Back to the state of a fresh process: no stage, an empty grid, no goals.
  static void ResetForTests();

 protected:
  void OnCreated() override;

 private:
  void CreateStage(int stageId);
  static void MoveX(Input::Direction direction);
  static void MoveXBlock(int idx, Input::Direction direction);
  void MoveY(std::function<void()> onComplete);
  bool MoveYBlock(int idx);
  static int GetCloningCount(int ownerIdx);
  void RefreshInputView();
  bool IsMoveEnabled() const;
  bool IsCloneEnabled() const;
  bool IsSwitchEnabled() const;
  void CheckClear();
  static bool IsClear();
  void HideStage();

  StageCreator* creator = nullptr;

  static inline const StageData* currentStageData = nullptr;
  static inline std::int32_t currentStageId = -1;
  static inline std::vector<Engine::Ref<Block::BlockController>> blockStates;
  static inline Engine::Vector2Int stateSize{};
  static inline std::map<std::int32_t, Engine::Ref<Block::GoalController>> goals;
};

}  // namespace Game::Stage
