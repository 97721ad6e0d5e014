#include "tools/soak/RandomPlayer.h"

#include <iterator>

#include "engine/input/InputBindings.h"
#include "engine/platform/Screen.h"

namespace Soak {

namespace {

using Engine::GamepadButton;
using Engine::Key;

// Every key and button the game binds, and a few it does not.
constexpr Key KEYS[] = {
    Key::Left,  Key::Right,     Key::Up,          Key::Down,         Key::A, Key::D,
    Key::W,     Key::S,         Key::Space,       Key::Tab,          Key::R, Key::Escape,
    Key::Enter, Key::Backspace, Key::LeftBracket, Key::RightBracket, Key::Z, Key::U,
    Key::H,     Key::Q,         Key::F1};
constexpr GamepadButton PADS[] = {
    GamepadButton::DPadLeft, GamepadButton::DPadRight, GamepadButton::South, GamepadButton::West,
    GamepadButton::North,    GamepadButton::East,      GamepadButton::Start, GamepadButton::Back};
// The on-screen buttons by action: a blind tap seldom lands on a small one. The pad comes three
// times, so that a stage is played for a while before a menu button leaves it.
constexpr const char* ACTIONS[] = {
    "left",     "right", "clone", "switch", "left",    "right",    "clone",   "switch",
    "left",     "right", "clone", "switch", "retry",   "settings", "select",  "play",
    "back",     "close", "skin",  "volume", "stage 1", "stage 2",  "stage 5", "stage 12",
    "stage 18", "undo",  "hint",  "undo",   "hint"};

}  // namespace

void RandomPlayer::Feed(Engine::InputState& input) {
  // What went down last frame comes up now: a press lasts one frame, as a quick tap does.
  if (tapUp) {
    input.PushPointer({Engine::PointerEvent::Kind::Up, 0, Engine::Screen::LayoutToWindow(*tapUp)});
    tapUp.reset();
  }
  if (keyUp) {
    input.ReleaseKey(*keyUp);
    keyUp.reset();
  }
  if (padUp) {
    input.ReleaseButton(*padUp);
    padUp.reset();
  }
  lastAction.clear();
  // Most frames are waits, as most of a player's are.
  if (Chance(0.04)) {
    const Engine::Vector2 at{std::uniform_real_distribution<float>(0.0f, 1080.0f)(random),
                             std::uniform_real_distribution<float>(0.0f, 1920.0f)(random)};
    input.PushPointer({Engine::PointerEvent::Kind::Down, 0, Engine::Screen::LayoutToWindow(at)});
    tapUp = at;
    ++taps;
    lastAction = "tap " + std::to_string(static_cast<int>(at.x)) + " " +
                 std::to_string(static_cast<int>(at.y));
  } else if (Chance(0.05)) {
    const char* action = Pick(ACTIONS, std::size(ACTIONS));
    if (Engine::InputBindings::Press(action)) {
      ++presses;
      lastAction = std::string("press ") + action;
    }
  } else if (Chance(0.02)) {
    const Key key = Pick(KEYS, std::size(KEYS));
    input.PressKey(key);
    keyUp = key;
    ++keys;
    lastAction = "key " + std::to_string(static_cast<int>(key));
  } else if (Chance(0.01)) {
    const GamepadButton button = Pick(PADS, std::size(PADS));
    input.PressButton(button);
    padUp = button;
    ++pads;
    lastAction = "pad " + std::to_string(static_cast<int>(button));
  }
}

}  // namespace Soak
