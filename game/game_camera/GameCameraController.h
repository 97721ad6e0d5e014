#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/stage/StageData.h"

namespace Engine {
class Camera;
}

namespace Game::GameCamera {

/// Frames each stage: at every stage initialization the camera glides from wherever it is to its
/// home framing (as set in the scene) shifted by the stage's CameraPosOffset and zoomed by its
/// CameraSizeOffset. Targets always come from the home framing, so a framing cut short by the next
/// one still ends exactly on the new stage's framing.
class GameCameraController : public Engine::Component {
 public:
  /// Scene data: the orthographic camera that is framed.
  Engine::Camera* cam = nullptr;

  /// Seconds of one framing.
  static constexpr float DURATION = 0.6f;

  Engine::Vector3 OriginPos() const { return originPos; }
  float OriginSize() const { return originSize; }

 protected:
  void OnCreated() override;

 private:
  void Frame(const Stage::StageData& data);

  Engine::Sequence tween;
  Engine::Vector3 originPos{};
  float originSize = 0.0f;
};

}  // namespace Game::GameCamera
