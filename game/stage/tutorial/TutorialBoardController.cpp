/*
 * Keeps a board's picture turned away until its trigger is entered, then swings it upright once.
 * OnCreated needs spriteTrans set and the collider already on the object, since it uses both
 * without a check.
 */
#include "game/stage/tutorial/TutorialBoardController.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"

namespace Game::Stage::Tutorial {

void TutorialBoardController::OnCreated() {
  isShown = false;
  Engine::Tweens::LocalRotate(*spriteTrans, HIDDEN_ANGLE, 0.0f);
  Engine::BoxCollider2D* trigger = Object().GetComponent<Engine::BoxCollider2D>();
  trigger->OnTriggerEnter().Subscribe([this](Engine::BoxCollider2D*) { Show(); }).AddTo(Object());
}

void TutorialBoardController::Show() {
  if (isShown) return;
  // Set before the swing starts, so a second contact during the tween can't restart it.
  isShown = true;
  Engine::Tweens::LocalRotate(*spriteTrans, 0.0f, SHOW_DURATION).SetEase(Engine::Ease::OutBack);
}

}  // namespace Game::Stage::Tutorial
