/*
 * Translates between key, gamepad and stick names and their enum values or positions. The parsers
 * lower-case their input first and then compare it with fixed names. Letters, digits and function
 * keys are computed from their distance to the first of their group, so the code depends on the
 * order of the Key enum. Label builds on Name for the keys that have no special text.
 */
#include "engine/input/KeyNames.h"

#include <string>

#include "engine/core/AsciiLower.h"

namespace Engine {

std::optional<Key> KeyNames::Parse(std::string_view name) {
  const std::string n = AsciiLower(name);
  struct Entry {
    const char* name;
    Key key;
  };
  // Several spellings may lead to one key. Name gives back a single one of them, so "esc" parses
  // to Key::Escape, whose name is "escape".
  static const Entry NAMED[] = {
      {"left", Key::Left},
      {"right", Key::Right},
      {"up", Key::Up},
      {"down", Key::Down},
      {"space", Key::Space},
      {"enter", Key::Enter},
      {"return", Key::Enter},
      {"escape", Key::Escape},
      {"esc", Key::Escape},
      {"backspace", Key::Backspace},
      {"tab", Key::Tab},
      {"[", Key::LeftBracket},
      {"leftbracket", Key::LeftBracket},
      {"]", Key::RightBracket},
      {"rightbracket", Key::RightBracket},
  };
  for (const Entry& e : NAMED)
    if (n == e.name) return e.key;
  // Works because A to Z are consecutive in Key: "c" is 2 past 'a' and gives Key::A + 2, which is
  // Key::C. The digits below work the same way from Num0.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
  // At most two digits: a longer number used to wrap round (f4294967297 read as F1).
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    int number = 0;
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
      number = number * 10 + (n[i] - '0');
    }
    // The test on n[1] refuses a leading zero, so "f01" is no key although its number is 1. "f12"
    // gives F1 + 11, and "f13" falls through to nullopt.
    if (number >= 1 && number <= 12 && n[1] != '0')
      return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
  }
  return std::nullopt;
}

std::string KeyNames::Name(Key key) {
  // Indexed by the enum value, so the entries must keep the order of Key from Unknown (the empty
  // name) to RightBracket. A key added before Key::A needs an entry at the same place here.
  static constexpr const char* NAMED[] = {"",      "left",   "right",     "up",  "down", "space",
                                          "enter", "escape", "backspace", "tab", "[",    "]"};
  const int index = static_cast<int>(key);
  if (index < static_cast<int>(Key::A)) return NAMED[index];
  if (key <= Key::Z)
    return std::string(1, static_cast<char>('a' + index - static_cast<int>(Key::A)));
  if (key <= Key::Num9)
    return std::string(1, static_cast<char>('0' + index - static_cast<int>(Key::Num0)));
  if (key <= Key::F12) return "f" + std::to_string(index - static_cast<int>(Key::F1) + 1);
  return "";
}

std::string KeyNames::Label(Key key) {
  switch (key) {
    case Key::Left:
      return "\u2190";
    case Key::Right:
      return "\u2192";
    case Key::Up:
      return "\u2191";
    case Key::Down:
      return "\u2193";
    case Key::Escape:
      return "ESC";
    case Key::Backspace:
      return "BKSP";
    default:
      break;
  }
  // Only a to z change: "space" becomes "SPACE" and "f5" becomes "F5", while digits and brackets
  // stay as they are.
  std::string name = Name(key);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

std::optional<GamepadButton> KeyNames::ParsePad(std::string_view name) {
  const std::string n = AsciiLower(name);
  struct Entry {
    const char* name;
    GamepadButton button;
  };
  static const Entry NAMED[] = {
      {"south", GamepadButton::South},
      {"east", GamepadButton::East},
      {"west", GamepadButton::West},
      {"north", GamepadButton::North},
      {"back", GamepadButton::Back},
      {"start", GamepadButton::Start},
      {"leftshoulder", GamepadButton::LeftShoulder},
      {"lb", GamepadButton::LeftShoulder},
      {"rightshoulder", GamepadButton::RightShoulder},
      {"rb", GamepadButton::RightShoulder},
      {"dpadup", GamepadButton::DPadUp},
      {"dpaddown", GamepadButton::DPadDown},
      {"dpadleft", GamepadButton::DPadLeft},
      {"dpadright", GamepadButton::DPadRight},
  };
  for (const Entry& e : NAMED)
    if (n == e.name) return e.button;
  return std::nullopt;
}

std::optional<Vector2> KeyNames::ParseStick(std::string_view name) {
  const std::string n = AsciiLower(name);
  if (n == "stickup") return Vector2{0.0f, -1.0f};
  if (n == "stickdown") return Vector2{0.0f, 1.0f};
  if (n == "stickleft") return Vector2{-1.0f, 0.0f};
  if (n == "stickright") return Vector2{1.0f, 0.0f};
  return std::nullopt;
}

}  // namespace Engine
