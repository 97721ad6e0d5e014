#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputState.h"

namespace Engine {

/// The text names of keys used by scripts and configuration: "left", "right", "up", "down",
/// "space", "enter" (or "return"), "escape" (or "esc"), "backspace", "tab", "[" / "leftbracket",
/// "]" / "rightbracket", "a".."z", "0".."9", "f1".."f12". Case does not matter.
class KeyNames {
 public:
  /// The key called `name`, or nullopt for a name not in the list above.
  static std::optional<Key> Parse(std::string_view name);
  /// The first name of `key` in the list above ("left", "escape", "a", "f1"): what Parse reads
  /// back. Empty for Key::Unknown.
  static std::string Name(Key key);
  /// How a hint or a settings list shows `key`: arrows for the arrow keys, "ESC", "SPACE",
  /// capital letters.
  static std::string Label(Key key);
  /// Gamepad buttons by name: "south", "east", "west", "north", "back", "start",
  /// "leftshoulder" (or "lb"), "rightshoulder" (or "rb"), "dpadup", "dpaddown", "dpadleft",
  /// "dpadright". Case does not matter.
  static std::optional<GamepadButton> ParsePad(std::string_view name);
  /// The left stick pushed all the way by name: "stickup", "stickdown", "stickleft",
  /// "stickright"; the position has x to the right, y downwards. Case does not matter.
  static std::optional<Vector2> ParseStick(std::string_view name);
};

}  // namespace Engine
