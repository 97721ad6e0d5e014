#pragma once
#include <optional>
#include <string_view>

#include "engine/input/InputState.h"

namespace Engine {

/// The text names of keys used by scripts and configuration: "left", "right", "up", "down",
/// "space", "enter" (or "return"), "escape" (or "esc"), "backspace", "tab", "[" / "leftbracket",
/// "]" / "rightbracket", "a".."z", "0".."9", "f1".."f12". Case does not matter.
class KeyNames {
 public:
  static std::optional<Key> Parse(std::string_view name);

  /// A gamepad input by name: "south", "east", "west", "north", "back", "start", "lb" /
  /// "leftshoulder", "rb" / "rightshoulder", "dpad-up", "dpad-down", "dpad-left", "dpad-right",
  /// or the left stick pushed all the way: "stick-up", "stick-down", "stick-left", "stick-right".
  /// Case does not matter.
  struct PadInput {
    /// GamepadButton::Count for a stick push.
    GamepadButton button = GamepadButton::Count;
    /// The stick's position for a push (x right, y down).
    Vector2 stick{};
  };
  static std::optional<PadInput> ParsePad(std::string_view name);
};

}  // namespace Engine
