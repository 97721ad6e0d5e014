/*
 * Moves a goal marker through its life: it is created transparent and raised, Show drops it into
 * place, and Hide fades and sinks it when the cleared event fires. Show moves only the sprite
 * child, whereas Hide moves the whole object. In between, OnEnter and OnExit switch the text
 * object, with isEnter filtering repeated reports of the same state.
 */
#include "game/stage/block/GoalController.h"

#include "common/audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/block/SpriteFade.h"
#include "utilities/ColorExtensions.h"

namespace Game::Stage::Block {

using GameManager::GameStateHandler;

void GoalController::OnCreated() {
  SetWantsUpdate(false);
  Engine::SceneObject* sprite = Object().FindChild(SPRITE_CHILD_NAME);
  spriteTransform = &sprite->GetTransform();
  spriteRenderer = sprite->GetComponent<Engine::SpriteRenderer>();
  SetTextActive(false);
  // The resting height must be saved before the sprite is raised, because Show later moves it back
  // to posY. A sprite resting at y = 3 waits at 5.
  Engine::Vector3 position = spriteTransform->Position();
  posY = position.y;
  position.y += MOVE_DIST;
  spriteTransform->SetPosition(position);
  Utilities::ColorExtensions::SetAlpha(*spriteRenderer, 0.0f);
  if (column) Utilities::ColorExtensions::SetAlpha(*column, 0.0f);

  // A stage being initialised clears the flag, so the first OnEnter afterwards counts as a new
  // arrival. Both subscriptions are tied to this object because their callbacks capture it.
  GameStateHandler::OnInitializeEvent()
      .Subscribe([this](const Stage::StageData*) { isEnter = false; })
      .AddTo(Object());
  GameStateHandler::OnClearedEvent()
      .Subscribe([this](const Engine::Unit&) { Hide(); })
      .AddTo(Object());
}

void GoalController::SetTextActive(bool active) {
  if (textAnimator) textAnimator->Object().SetActive(active);
}

void GoalController::Show() {
  SetTextActive(false);
  if (column) FadeSprite(*column, 1.0f, 0.25f);
  Engine::Transform& sprite = *spriteTransform;
  // Append starts a step after the previous ones and Join runs alongside the last, so fade, drop
  // and first tilt share 0.25 s; the swings of -4, 2 and 0 degrees follow in turn.
  Engine::Sequence::Create()
      .Append(FadeSprite(*spriteRenderer, 1.0f, 0.25f))
      .Join(Engine::Tweens::MoveY(sprite, posY, 0.25f))
      .Join(Engine::Tweens::LocalRotate(sprite, 8.0f, 0.25f))
      .Append(Engine::Tweens::LocalRotate(sprite, -4.0f, 0.2f))
      .Append(Engine::Tweens::LocalRotate(sprite, 2.0f, 0.1f))
      .Append(Engine::Tweens::LocalRotate(sprite, 0.0f, 0.1f))
      .BindTo(sprite.Object());
}

void GoalController::Hide() {
  SetTextActive(false);
  if (column) FadeSprite(*column, 0.0f, 0.4f);
  Engine::Transform& root = GetTransform();
  Engine::Sequence::Create()
      .Append(FadeSprite(*spriteRenderer, 0.0f, 0.4f))
      .Join(Engine::Tweens::MoveY(root, -4.0f, 0.4f).SetRelative().SetEase(Engine::Ease::OutBack))
      .BindTo(Object());
}

void GoalController::OnEnter() {
  if (isEnter) return;
  isEnter = true;
  // The flag is static, so when two goals are entered in one move, only the first plays the sound;
  // the second still shows its text.
  if (!IsGoalSoundDone) {
    IsGoalSoundDone = true;
    Common::Audio::AudioManager::I()->SEPlay("goal");
  }
  SetTextActive(true);
  if (textAnimator) textAnimator->Restart();
}

void GoalController::OnExit() {
  if (!isEnter) return;
  isEnter = false;
  SetTextActive(false);
}

}  // namespace Game::Stage::Block
