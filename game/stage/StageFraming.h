#pragma once
#include "engine/core/Math.h"

namespace Game::Stage {

/// How the camera frames a stage: what the scene needs of a stage file beside the rules' record.
struct StageFraming {
  /// Added to the camera's home position when the stage is shown, in world units.
  Engine::Vector2 CameraPosOffset;
  /// Added to the camera's home orthographic size, in world units.
  float CameraSizeOffset = 0.0f;
};

}  // namespace Game::Stage
