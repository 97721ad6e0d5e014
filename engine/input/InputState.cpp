/*
 * Keeps held flags across frames and marks a key or button as down from its press until the next
 * BeginFrame.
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
  // A repeated press of a held key sets no new down flag, so the held flag is read first.
  if (!keyHeld[Index(key)]) keyDown[Index(key)] = true;
  keyHeld[Index(key)] = true;
}

void InputState::ReleaseKey(Key key) {
  keyHeld[Index(key)] = false;
}

void InputState::PressButton(GamepadButton button) {
  if (!padHeld[Index(button)]) padDown[Index(button)] = true;
  padHeld[Index(button)] = true;
}

void InputState::ReleaseButton(GamepadButton button) {
  padHeld[Index(button)] = false;
}

}  // namespace Engine
