/*
 * Records the camera's home framing once, then turns each initialized stage into a wanted framing
 * and a board box, from which a glide is built. A change of the reserved bands reuses that stored
 * pair, so it needs no stage data.
 */
#include "game/game_camera/GameCameraController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/TransformTweens.h"
#include "game/game_manager/GameStateHandler.h"

namespace Game::GameCamera {

void GameCameraController::OnCreated() {
  SetWantsUpdate(false);
  originPos = cam->GetTransform().Position();
  originSize = cam->GetOrthographicSize();
  GameManager::GameStateHandler::OnInitializeEvent()
      .Subscribe([this](const Stage::StageData* data) {
        if (data) Frame(*data);
      })
      .AddTo(Object());
}

void GameCameraController::SetReservedBands(float top, float bottom) {
  // Repeating the same bands must not restart a glide under way.
  if (top == reservedTop && bottom == reservedBottom) return;
  reservedTop = top;
  reservedBottom = bottom;
  // Before the first stage there is no board to fit; the bands are only stored, and the first
  // Frame picks them up.
  if (framed) Glide();
}

void GameCameraController::Frame(const Stage::StageData& data) {
  framed = true;
  authored = {{originPos.x + data.CameraPosOffset.x, originPos.y + data.CameraPosOffset.y},
              originSize + data.CameraSizeOffset};
  board = content ? content(data) : StageFit::Board(data);
  Glide();
}

void GameCameraController::Glide() {
  // The old sequence would otherwise go on moving the camera against the new one.
  tween.Kill();
  Engine::Camera* camera = cam;
  const StageFit::Framing fit = StageFit::Fit(authored, board, reservedTop, reservedBottom);
  // Depth stays at its home value, as the fit works in x and y alone.
  const Engine::Vector3 target{fit.Center.x, fit.Center.y, originPos.z};
  tween = Engine::Sequence::Create();
  tween
      .Append(Engine::Tweens::Move(camera->GetTransform(), target, DURATION)
                  .SetEase(Engine::Ease::InOutCubic))
      .Join(Engine::Tweens::Property<float>(*camera, &Engine::Camera::GetOrthographicSize,
                                            &Engine::Camera::SetOrthographicSize, fit.Size,
                                            DURATION)
                .SetEase(Engine::Ease::InOutCubic))
      .BindTo(camera->Object());
}

}  // namespace Game::GameCamera
