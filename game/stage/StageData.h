#pragma once
#include "engine/core/Math.h"
#include "game/rules/StageRecord.h"
#include "game/stage/StageFraming.h"

namespace Game::Stage {

/// One stage as loaded: the rules' record and, beside it, the camera's framing and where the
/// cells stand in the world. The rules see only the first part.
struct StageData : Rules::StageRecord, StageFraming {
  /// World position of the centre of cell `idx` (0 <= idx < Size.x * Size.y). The stage is
  /// centred horizontally on x = 0 and shifted one unit down; one cell is one world unit.
  Engine::Vector3 GetBlockPosByIdx(int idx) const;
};

}  // namespace Game::Stage
