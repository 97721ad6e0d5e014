/*
 * Turns a UiButton's pointer events into a moving face, sprite changes, sounds and callbacks.
 * OnCreated records the resting height and sprite that OnPointerUp and OnEnabled restore. Presses
 * and clicks must pass IsAccepting, which refuses an id equal to InactiveId; OnClick sets that
 * lock and OnEnabled clears it.
 */
#include "common/ButtonController.h"

#include <utility>

#include "common/audio/AudioManager.h"
#include "common/input/KeyLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

namespace Common {

void ButtonController::BindGameKeys() {
  Input::KeyLayout::BindAll();
}

void ButtonController::ResetForTests() {
  InactiveId = NO_LOCK_ID;
}

void ButtonController::OnCreated() {
  image = Object().GetComponent<Engine::UiImage>();
  defaultSprite = image ? image->GetSprite() : nullptr;
  Engine::Transform& transform = GetTransform();
  child = transform.ChildCount() > 0 ? transform.Child(0) : nullptr;
  // Only the first child moves on a press; without one, SetFaceY does nothing.
  defaultY = child ? child->LocalPosition().y : 0.0f;

  Engine::UiButton* button = Object().GetComponent<Engine::UiButton>();
  if (!button) button = &Object().AddComponent<Engine::UiButton>();
  button->OnPointerDownStream()
      .Subscribe([this](Engine::Unit) { OnPointerDown(); })
      .AddTo(Object());
  button->OnPointerUpStream().Subscribe([this](Engine::Unit) { OnPointerUp(); }).AddTo(Object());
  button->OnClickStream().Subscribe([this](Engine::Unit) { OnClick(); }).AddTo(Object());
  if (!action.empty()) Engine::InputBindings::Bind(action, *button);
}

void ButtonController::OnEnabled() {
  isHeld = false;
  SetFaceY(defaultY);
  if (image) image->SetSprite(defaultSprite);
  InactiveId = NO_LOCK_ID;
}

bool ButtonController::IsAccepting() const {
  return enabled && id != InactiveId;
}

void ButtonController::SetFaceY(float y) {
  if (!child) return;
  Engine::Vector3 position = child->LocalPosition();
  position.y = y;
  child->SetLocalPosition(position);
}

void ButtonController::OnPointerDown() {
  if (!IsAccepting()) return;
  SetFaceY(defaultY - pressOffsetY);
  isHeld = true;
  if (pressedSprite && image) image->SetSprite(pressedSprite);
  // Asked once per press, before OnButtonDown reads it, so the down and up sounds agree even if
  // the gate's answer changes in between.
  silenced = soundGate && !soundGate();
  OnButtonDown();
}

// Skips IsAccepting so that a button locked or disabled while held still returns to its resting
// look.
void ButtonController::OnPointerUp() {
  isHeld = false;
  SetFaceY(defaultY);
  if (image) image->SetSprite(defaultSprite);
}

void ButtonController::OnClick() {
  if (!IsAccepting()) return;
  // Locks before the callbacks run, so a repeat click raised inside one is refused. A negative id
  // leaves the lock unchanged.
  if (id >= 0) InactiveId = id;
  OnButtonClick();
  for (const auto& run : onClick)
    if (run) run();
}

void ButtonController::OnButtonDown() {
  if (playSE && !silenced) Audio::AudioManager::I()->SEPlay("buttonDown");
  if (onPointerDownAction) onPointerDownAction();
}

void ButtonController::OnButtonClick() {
  if (playSE && !silenced) Audio::AudioManager::I()->SEPlay("buttonUp");
}

}  // namespace Common
