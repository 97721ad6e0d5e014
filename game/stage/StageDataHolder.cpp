#include "game/stage/StageDataHolder.h"

#include <cstddef>

namespace Game::Stage {

const StageData& StageDataHolder::GetStageData(int stageId) const {
  // Converting a negative position wraps to a huge index, which at() still rejects.
  return StageDataList.at(static_cast<std::size_t>(stageId - 1));
}

}  // namespace Game::Stage
