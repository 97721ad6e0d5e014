#pragma once
#include <vector>

#include "game/stage/StageData.h"

namespace Game::Stage {

/// The stage catalogue in stage order: the entry at position k is stage id k + 1.
struct StageDataHolder {
  std::vector<StageData> StageDataList;
  /// How many stages each world holds, in play order; they add up to the stage count. A
  /// catalogue that names no worlds is one world.
  std::vector<int> WorldSizes;

  /// The stage with id `stageId` (1-based). An id outside 1..count is the caller's error and
  /// throws std::out_of_range rather than reading past the list.
  const StageData& GetStageData(int stageId) const;
  /// The world (0-based) of stage `stageId`, and the first and last stage ids of world `world`;
  /// a list without worlds counts as one.
  int WorldOf(int stageId) const;
  int FirstStageOf(int world) const;
  int LastStageOf(int world) const;
  int WorldCount() const { return WorldSizes.empty() ? 1 : static_cast<int>(WorldSizes.size()); }
};

}  // namespace Game::Stage
