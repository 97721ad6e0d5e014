#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/game_camera/StageFit.h"
#include "game/stage/StageData.h"

namespace Engine {
class Camera;
}

namespace Game::GameCamera {

/// Frames each stage: at every stage initialization the camera glides from wherever it is to its
/// home framing (as set in the scene) shifted by the stage's CameraPosOffset and zoomed by its
/// CameraSizeOffset, moved and zoomed out as far as it takes for the board to clear the bands the
/// HUD and the pad keep (StageFit). Targets always come from the home framing, so a framing cut
/// short by the next one still ends exactly on the new stage's framing.
class GameCameraController : public Engine::Component {
 public:
  /// Scene data: the orthographic camera that is framed.
  Engine::Camera* cam = nullptr;
  /// Scene data: what of a stage must show whole (by default its cells; the scene adds what
  /// hangs beside them).
  std::function<StageFit::Box(const Stage::StageData&)> content;

  /// Seconds of one framing.
  static constexpr float DURATION = 0.6f;

  Engine::Vector3 OriginPos() const { return originPos; }
  float OriginSize() const { return originSize; }

  /// The screen's bands the board must keep out of, layout units from the top and from the
  /// bottom edge. A change reframes the stage on screen.
  void SetReservedBands(float top, float bottom);

 protected:
  void OnCreated() override;

 private:
  void Frame(const Stage::StageData& data);
  void Glide();

  Engine::Sequence tween;
  Engine::Vector3 originPos{};
  float originSize = 0.0f;
  float reservedTop = 0.0f;
  float reservedBottom = 0.0f;
  // The stage last framed, as authored, to reframe it on a change of the bands.
  bool framed = false;
  StageFit::Framing authored;
  StageFit::Box board;
};

}  // namespace Game::GameCamera
