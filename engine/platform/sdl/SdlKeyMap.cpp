/*
 * Translates SDL key and controller button codes into the engine's enums; a code without a
 * counterpart gives Key::Unknown or GamepadButton::Count, which SdlPlatform::PollEvents drops.
 */
#include "engine/platform/sdl/internal/SdlKeyMap.h"

namespace Engine {

Key SdlKeyMap::FromKeycode(SDL_Keycode key) {
  // Mapped by offset, so Key must keep A to Z consecutive and in order, as SDL does: SDLK_c is
  // SDLK_a + 2 and gives Key::A + 2.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(key - SDLK_a));
  // Num0 to Num9 must be consecutive too. Keypad digits have keycodes outside this range and end
  // as Key::Unknown.
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + static_cast<int>(key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(key - SDLK_F1));
  switch (key) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    // Both Enter keys give one Key, so the game cannot tell them apart.
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFTBRACKET:
      return Key::LeftBracket;
    case SDLK_RIGHTBRACKET:
      return Key::RightBracket;
    default:
      return Key::Unknown;
  }
}

GamepadButton SdlKeyMap::FromControllerButton(Uint8 button) {
  switch (button) {
    // Letters become compass positions, as laid out on an Xbox pad.
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      // Count means no button here, so callers must test for it before using the result.
      return GamepadButton::Count;
  }
}

}  // namespace Engine
