#include "game/ui/InputHintStrip.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/UiText.h"

namespace Game::UI {

void InputHintStrip::Update(float) {
  if (!text) return;
  const Engine::InputDevice device = Engine::Runtime::Current().Input().LastDevice();
  const bool touch = device == Engine::InputDevice::Touch;
  text->Object().SetActive(!touch);
  if (touch) return;
  const char* hints = device == Engine::InputDevice::Gamepad ? GAMEPAD_HINTS : KEYBOARD_HINTS;
  if (text->GetText() != hints) text->SetText(hints);
}

}  // namespace Game::UI
