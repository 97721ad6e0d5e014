#include "common/ButtonController.h"

#include <utility>

#include "common/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

namespace Common {

namespace {

struct KeyBindingRow {
  const char* action;
  Engine::Key key;
};
struct PadBindingRow {
  const char* action;
  Engine::GamepadButton button;
};

constexpr KeyBindingRow GAME_KEYS[] = {
    {"left", Engine::Key::Left},
    {"left", Engine::Key::A},
    {"right", Engine::Key::Right},
    {"right", Engine::Key::D},
    {"clone", Engine::Key::Up},
    {"clone", Engine::Key::W},
    {"clone", Engine::Key::Space},
    {"switch", Engine::Key::Down},
    {"switch", Engine::Key::S},
    {"switch", Engine::Key::Tab},
    {"retry", Engine::Key::R},
    {"undo", Engine::Key::Z},
    {"undo", Engine::Key::U},
    {"redo", Engine::Key::Y},
    {"your stages", Engine::Key::Y},
    {"hint", Engine::Key::H},
    {"settings", Engine::Key::Escape},
    {"select", Engine::Key::G},
    // The menus' buttons: only those on screen are pressed, so these share keys with the pad.
    // Enter and Space press whatever the menu's focus is on (MenuFocus), play included.
    {"close", Engine::Key::Escape},
    {"close", Engine::Key::Backspace},
    {"back", Engine::Key::Escape},
    {"back", Engine::Key::Backspace},
};

constexpr PadBindingRow GAME_PAD[] = {
    {"left", Engine::GamepadButton::DPadLeft},     {"right", Engine::GamepadButton::DPadRight},
    {"clone", Engine::GamepadButton::South},       {"switch", Engine::GamepadButton::West},
    {"retry", Engine::GamepadButton::North},       {"settings", Engine::GamepadButton::Start},
    {"undo", Engine::GamepadButton::LeftShoulder}, {"hint", Engine::GamepadButton::RightShoulder},
    {"select", Engine::GamepadButton::Back},       {"close", Engine::GamepadButton::East},
    {"back", Engine::GamepadButton::East},         {"your stages", Engine::GamepadButton::North},
};

}  // namespace

void ButtonController::BindGameKeys() {
  for (const KeyBindingRow& row : GAME_KEYS) Engine::InputBindings::BindKey(row.action, row.key);
  for (const PadBindingRow& row : GAME_PAD) Engine::InputBindings::BindPad(row.action, row.button);
}

void ButtonController::ResetForTests() {
  InactiveId = NO_LOCK_ID;
}

void ButtonController::OnCreated() {
  image = Object().GetComponent<Engine::UiImage>();
  defaultSprite = image ? image->GetSprite() : nullptr;
  Engine::Transform& transform = GetTransform();
  child = transform.ChildCount() > 0 ? transform.Child(0) : nullptr;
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
  silenced = soundGate && !soundGate();
  OnButtonDown();
}

void ButtonController::OnPointerUp() {
  isHeld = false;
  SetFaceY(defaultY);
  if (image) image->SetSprite(defaultSprite);
}

void ButtonController::OnClick() {
  if (!IsAccepting()) return;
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
