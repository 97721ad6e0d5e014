/*
 * Draws a hint mark next to the character under control for a limited time. Show stores the action
 * and the duration; Update then counts the time down, reads the owner's position afresh and moves
 * the mark there, until the time is up or there is no owner and Hide takes over. The load, clear,
 * setting and retry events subscribed to in OnCreated end in Hide as well.
 */
#include "game/ui/HintGhost.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"

namespace Game::UI {

namespace {

using GameManager::GameStateHandler;

constexpr float TAU = 6.28318531f;

int PictureIndex(Rules::Action action) {
  switch (action) {
    case Rules::Action::Left:
      return 0;
    case Rules::Action::Right:
      return 1;
    case Rules::Action::Clone:
      return 2;
    case Rules::Action::Switch:
      return 3;
  }
  return 0;
}

}  // namespace

void HintGhost::OnCreated() {
  Hide();
  GameStateHandler::OnLoadEvent().Subscribe([this](std::int32_t) { Hide(); }).AddTo(Object());
  GameStateHandler::OnClearEvent().Subscribe([this](std::int32_t) { Hide(); }).AddTo(Object());
  GameStateHandler::OnSettingEvent().Subscribe([this](Engine::Unit) { Hide(); }).AddTo(Object());
  GameStateHandler::OnRetryEvent().Subscribe([this](Engine::Unit) { Hide(); }).AddTo(Object());
}

void HintGhost::Show(Rules::Action action, float seconds) {
  if (!mark) return;
  shown = action;
  left = seconds;
  elapsed = 0.0f;
  mark->SetSprite(pictures[static_cast<std::size_t>(PictureIndex(action))]);
  mark->SetColor(TINT);
  // A zero step places the mark without waiting for the next frame and without spending its time.
  Update(0.0f);
}

void HintGhost::Hide() {
  left = 0.0f;
  if (mark) mark->Object().SetActive(false);
}

bool HintGhost::IsShown() const {
  return mark && mark->Object().ActiveSelf();
}

void HintGhost::Update(float deltaTime) {
  if (left <= 0.0f) return;
  left -= deltaTime;
  elapsed += deltaTime;
  Player::Owner::OwnerController* owner = Player::Owner::OwnerManager::GetCurrentOwner();
  if (left <= 0.0f || !owner) return Hide();
  Engine::Vector3 at = owner->GetTransform().Position();
  // At elapsed 0.125, a quarter of the 0.5 period, the sine is 1 and bob is 0.12, so a side arrow
  // sits 0.97 from the centre; at 0.375 it sits 0.73 away.
  const float bob = BOB * std::sin(elapsed * TAU / BOB_PERIOD);
  switch (shown) {
    case Rules::Action::Left:
      at.x -= SIDE_OFFSET + bob;
      break;
    case Rules::Action::Right:
      at.x += SIDE_OFFSET + bob;
      break;
    case Rules::Action::Clone:
    case Rules::Action::Switch:
      at.y += ABOVE_OFFSET + bob;
      break;
  }
  mark->GetTransform().SetPosition(at);
  mark->Object().SetActive(true);
}

}  // namespace Game::UI
