#pragma once
#include <SDL2/SDL.h>

#include "engine/input/InputState.h"

namespace Engine {

/// SDL key and controller codes to the engine's own; Unknown / Count when not bound.
class SdlKeyMap {
 public:
  static Key FromKeycode(SDL_Keycode key);
  static GamepadButton FromControllerButton(Uint8 button);
};

}  // namespace Engine
