#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/CellKind.h"

namespace Game::Rules {

/// A stage's columns (x) and rows (y).
struct GridSize {
  int x = 0;
  int y = 0;
  friend bool operator==(GridSize, GridSize) = default;
};

/// What the rules need of a stage as authored: never changed once loaded. Cells are named by
/// their origin index, row * Size.x + column, with row 0 at the bottom and column 0 at the left.
/// Where the stage stands in the world and how the camera frames it is kept beside this record.
///
/// Every loaded record satisfies: Size.x >= 1 and Size.y >= 1; BlockDataList holds
/// Size.x * Size.y entries; StartBlockIdx and every goal lie inside the stage on cells whose kind
/// takes a goal; the goals are distinct; CloneLimit >= 0.
struct StageRecord {
  /// Stages up to this id have no switch button unless their file says otherwise.
  static constexpr int LAST_STAGE_WITHOUT_SWITCH = 3;

  GridSize Size;
  /// Origin index of the cell the player character starts in.
  std::int32_t StartBlockIdx = 0;
  /// Origin indices of the goal cells; the stage is cleared when each holds a character.
  std::vector<std::int32_t> GoalBlockIdxList;
  /// How many clones may be made; also sizes the room above the stage in the grid.
  std::int32_t CloneLimit = 0;
  /// One entry per cell in origin-index order: bottom row first, each row left to right.
  std::vector<CellKind> BlockDataList;
  /// Whether the switch button exists, when the stage's file says; else the stage id decides.
  std::optional<bool> SwitchButton;

  /// Whether stage `stageId` shows the switch button when its file does not say.
  static constexpr bool DefaultSwitchButton(int stageId) {
    return stageId > LAST_STAGE_WITHOUT_SWITCH;
  }
  /// Whether the switch button exists when this record plays as stage `stageId`.
  bool HasSwitchButton(int stageId) const {
    return SwitchButton.value_or(DefaultSwitchButton(stageId));
  }
};

}  // namespace Game::Rules
