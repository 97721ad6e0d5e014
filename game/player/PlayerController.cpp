/*
 * Plays a character's life on screen as tweens and passes its sideways and falling moves on to the
 * PlayerMover found on the same object at creation. It also brings a stage clear to its end: a
 * clip event, or the last character falling out during a clear, leads to OnEndClearAnim, which
 * tells the GameStateHandler. A flag shared by the whole class keeps that to one report.
 */
#include "game/player/PlayerController.h"

#include "common/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/game_manager/GameParameter.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/PlayerMover.h"

namespace Game::Player {

namespace {

constexpr std::string_view END_CLEAR_ANIM = "OnEndClearAnim";

}  // namespace

void PlayerController::OnCreated() {
  SetWantsUpdate(false);
  mover = Object().GetComponent<PlayerMover>();
  // Scale zero keeps the new character invisible until Show grows it to full size.
  GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  // The flag is static, so making any character readies the report again for all of them.
  isCleared = false;
}

void PlayerController::Show() {
  Common::Audio::AudioManager::I()->SEPlay("clone");
  Engine::Tweens::Scale(GetTransform(), 1.0f, SHOW_DURATION).SetEase(Engine::Ease::OutBack);
}

void PlayerController::Hide() {
  Engine::Tweens::Scale(GetTransform(), 0.0f, SHOW_DURATION);
}

void PlayerController::MoveX(Input::Direction direction) {
  mover->MoveX(direction);
}

void PlayerController::MoveY(int count) {
  mover->MoveY(count);
}

void PlayerController::OnFalled() {
  Engine::Tweens::MoveY(GetTransform(), FALL_OUT_Y,
                        GameManager::GameParameter::GRAVITY_ANIM_DURATION)
      .OnComplete([this] {
        Object().Destroy();
        // A clear found while characters fall out may leave none to end its clear animation:
        // the last one to go ends the clear for them, or the game would wait in Clear for ever.
        using GameManager::GameStateHandler;
        if (GameStateHandler::Current() == GameStateHandler::GameState::Clear &&
            !AnyCharacterLeft())
          OnEndClearAnim();
      });
}

bool PlayerController::AnyCharacterLeft() {
  // Destroy has already been called on the character that fell out, and the world may still list
  // it. Skipping objects with a pending destroy keeps it from counting itself as a survivor.
  for (PlayerController* character : Engine::World::Current().FindComponents<PlayerController>())
    if (!character->Object().IsDestroyPending()) return true;
  return false;
}

void PlayerController::OnGoal() {
  mover->IsGoal = true;
}

void PlayerController::OnEndClearAnim() {
  if (isCleared) return;
  // Set before the call, so a second report arriving while OnCleared runs returns at once.
  isCleared = true;
  GameManager::GameStateHandler::OnCleared();
}

bool PlayerController::OnAnimationEvent(std::string_view name) {
  // False tells the caller that the event was not handled here.
  if (name != END_CLEAR_ANIM) return false;
  OnEndClearAnim();
  return true;
}

}  // namespace Game::Player
