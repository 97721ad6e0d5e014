/*
 * Looks up stages by their 1-based id and converts between stage ids and 0-based worlds by adding
 * up WorldSizes.
 */
#include "game/stage/StageDataHolder.h"

#include <cstddef>

namespace Game::Stage {

const StageData& StageDataHolder::GetStageData(int stageId) const {
  // Converting a negative position wraps to a huge index, which at() still rejects.
  return StageDataList.at(static_cast<std::size_t>(stageId - 1));
}

int StageDataHolder::WorldOf(int stageId) const {
  int last = 0;
  for (std::size_t world = 0; world < WorldSizes.size(); ++world) {
    last += WorldSizes[world];
    // With sizes {3, 2}, stage 4 is past the first total, 3, but within the second, 5, so it is in
    // world 1.
    if (stageId <= last) return static_cast<int>(world);
  }
  return WorldSizes.empty() ? 0 : static_cast<int>(WorldSizes.size()) - 1;
}

int StageDataHolder::FirstStageOf(int world) const {
  int first = 1;
  for (int w = 0; w < world && w < static_cast<int>(WorldSizes.size()); ++w)
    first += WorldSizes[static_cast<std::size_t>(w)];
  return first;
}

int StageDataHolder::LastStageOf(int world) const {
  // Without a matching world, the range runs to the end of the catalogue.
  if (WorldSizes.empty() || world < 0 || world >= static_cast<int>(WorldSizes.size()))
    return static_cast<int>(StageDataList.size());
  return FirstStageOf(world) + WorldSizes[static_cast<std::size_t>(world)] - 1;
}

}  // namespace Game::Stage
