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

void GameCameraController::Frame(const Stage::StageData& data) {
  tween.Kill();
  Engine::Camera* camera = cam;
  const Engine::Vector3 target{originPos.x + data.CameraPosOffset.x,
                               originPos.y + data.CameraPosOffset.y, originPos.z};
  tween = Engine::Sequence::Create();
  tween
      .Append(Engine::Tweens::Move(camera->GetTransform(), target, DURATION)
                  .SetEase(Engine::Ease::InOutCubic))
      .Join(Engine::Tweens::Property<float>(*camera, &Engine::Camera::GetOrthographicSize,
                                            &Engine::Camera::SetOrthographicSize,
                                            originSize + data.CameraSizeOffset, DURATION)
                .SetEase(Engine::Ease::InOutCubic))
      .BindTo(camera->Object());
}

}  // namespace Game::GameCamera
