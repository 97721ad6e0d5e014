/*
 * Maps an origin index to a world position: with Size 4 by 3, cell 6 gives (0.5, -1.5).
 */
#include "game/stage/StageData.h"

namespace Game::Stage {

Engine::Vector3 StageData::GetBlockPosByIdx(int idx) const {
  const auto column = static_cast<float>(idx % Size.x);
  const auto row = static_cast<float>(idx / Size.x);
  return {column - static_cast<float>(Size.x - 1) * 0.5f,
          row - static_cast<float>(Size.y) * 0.5f - 1.0f, 0.0f};
}

}  // namespace Game::Stage
