#pragma once
#include <vector>

#include "game/stage/StageData.h"

namespace Game::Stage {

/// The stage catalogue in stage order: the entry at position k is stage id k + 1.
struct StageDataHolder {
  std::vector<StageData> StageDataList;

  /// The stage with id `stageId` (1-based). An id outside 1..count is the caller's error and
  /// throws std::out_of_range rather than reading past the list.
  const StageData& GetStageData(int stageId) const;
};

}  // namespace Game::Stage
