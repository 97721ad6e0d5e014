#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/stage/StageBlock.h"

namespace Game::Stage {

/// One stage as authored: never changed once loaded. Cells are named by their origin index,
/// row * Size.x + column, with row 0 at the bottom and column 0 at the left.
///
/// Every loaded record satisfies: Size.x >= 1 and Size.y >= 1; BlockDataList holds
/// Size.x * Size.y entries; StartBlockIdx and every goal lie inside the stage on None cells; the
/// goals are distinct; CloneLimit >= 0.
struct StageData {
  /// Columns (x) and rows (y).
  Engine::Vector2Int Size;
  /// Added to the camera's home position when the stage is shown, in world units.
  Engine::Vector2 CameraPosOffset;
  /// Added to the camera's home orthographic size, in world units.
  float CameraSizeOffset = 0.0f;
  /// Origin index of the cell the player character starts in.
  std::int32_t StartBlockIdx = 0;
  /// Origin indices of the goal cells; the stage is cleared when each holds a character.
  std::vector<std::int32_t> GoalBlockIdxList;
  /// How many clones may be made; also sizes the room above the stage in the grid.
  std::int32_t CloneLimit = 0;
  /// One entry per cell in origin-index order: bottom row first, each row left to right.
  std::vector<StageBlock> BlockDataList;

  /// World position of the centre of cell `idx` (0 <= idx < Size.x * Size.y). The stage is
  /// centred horizontally on x = 0 and shifted one unit down; one cell is one world unit.
  Engine::Vector3 GetBlockPosByIdx(int idx) const;
};

}  // namespace Game::Stage
