/*
 * Collects one frame's input from the platform or a script. BeginFrame empties the per-frame parts
 * but leaves held keys, held buttons and the stick as they were.
 */
#include "engine/input/InputState.h"

namespace Engine {

void InputState::BeginFrame() {
  keyDown.fill(false);
  padDown.fill(false);
  pointers.clear();
  text.clear();
  wheel = 0.0f;
}

void InputState::PressKey(Key key) {
  lastDevice = InputDevice::Keyboard;
  // A repeated press of a key that is still held does not count as going down again; ReleaseKey
  // has to come between.
  if (!keyHeld[Index(key)]) keyDown[Index(key)] = true;
  keyHeld[Index(key)] = true;
}

void InputState::ReleaseKey(Key key) {
  keyHeld[Index(key)] = false;
}

void InputState::PressButton(GamepadButton button) {
  lastDevice = InputDevice::Gamepad;
  if (!padHeld[Index(button)]) padDown[Index(button)] = true;
  padHeld[Index(button)] = true;
}

void InputState::ReleaseButton(GamepadButton button) {
  padHeld[Index(button)] = false;
}

void InputState::PushPointer(const PointerEvent& event) {
  if (event.kind == PointerEvent::Kind::Down)
    lastDevice = event.pointerId == 0 ? InputDevice::Mouse : InputDevice::Touch;
  pointers.push_back(event);
}

void InputState::SetLeftStick(Vector2 value) {
  stick = value;
  StickSide(-value.x, GamepadButton::DPadLeft);
  StickSide(value.x, GamepadButton::DPadRight);
  StickSide(-value.y, GamepadButton::DPadUp);
  StickSide(value.y, GamepadButton::DPadDown);
}

// `travel` is how far the stick leans towards the side of `button` (negative: away from it).
void InputState::StickSide(float travel, GamepadButton button) {
  bool& fromStick = padFromStick[Index(button)];
  // Between the two thresholds nothing changes: a push to 0.6 presses, drifting back to 0.4 keeps
  // holding, and 0.3 lets go. The flag is kept per side, so crossing the centre releases one side
  // and can press the other.
  if (!fromStick && travel > STICK_PRESS) {
    fromStick = true;
    PressButton(button);
  } else if (fromStick && travel < STICK_RELEASE) {
    fromStick = false;
    ReleaseButton(button);
  }
}

}  // namespace Engine
