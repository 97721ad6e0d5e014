/*
 * Turns held directions into menu steps with a repeat timer. Update compares what went down with
 * what is held, and keeps the held direction and the time to its next repeat between calls.
 */
#include "engine/input/MenuInput.h"

namespace Engine {

namespace {

struct Side {
  Key arrow;
  Key letter;
  GamepadButton pad;
};
constexpr Side LEFT{Key::Left, Key::A, GamepadButton::DPadLeft};
constexpr Side RIGHT{Key::Right, Key::D, GamepadButton::DPadRight};
constexpr Side UP{Key::Up, Key::W, GamepadButton::DPadUp};
constexpr Side DOWN{Key::Down, Key::S, GamepadButton::DPadDown};

bool WentDown(const InputState& input, const Side& side) {
  return input.GetKeyDown(side.arrow) || input.GetKeyDown(side.letter) ||
         input.GetButtonDown(side.pad);
}

bool Held(const InputState& input, const Side& side) {
  return input.GetKey(side.arrow) || input.GetKey(side.letter) || input.GetButton(side.pad);
}

// Opposite sides pressed together cancel out to 0.
int Axis(bool negative, bool positive) {
  return (positive ? 1 : 0) - (negative ? 1 : 0);
}

}  // namespace

MenuInput::Step MenuInput::Update(const InputState& input, float deltaTime) {
  const Step pressed{Axis(WentDown(input, LEFT), WentDown(input, RIGHT)),
                     Axis(WentDown(input, UP), WentDown(input, DOWN))};
  const Step holding{Axis(Held(input, LEFT), Held(input, RIGHT)),
                     Axis(Held(input, UP), Held(input, DOWN))};
  if (pressed.Any()) {
    // The step returned is just the new press, but the repeat follows everything held: with Right
    // held, pressing Down steps (0, 1) now and repeats (1, 1) later. A tap that went down and up
    // within one frame is no longer held, so the press itself is stored.
    held = holding.Any() ? holding : pressed;
    untilRepeat = REPEAT_DELAY;
    return pressed;
  }
  if (!holding.Any()) {
    Reset();
    return {};
  }
  if (holding.dx != held.dx || holding.dy != held.dy) {
    // One of two held directions let go: the one left starts its own delay.
    held = holding;
    untilRepeat = REPEAT_DELAY;
    return {};
  }
  untilRepeat -= deltaTime;
  if (untilRepeat > 0.0f) return {};
  // Adding instead of assigning carries the overshoot along: at -0.02 the next repeat is due in
  // 0.10 seconds, which keeps the average rate steady.
  untilRepeat += REPEAT_INTERVAL;
  // A long frame repeats once, not in a burst.
  if (untilRepeat <= 0.0f) untilRepeat = REPEAT_INTERVAL;
  return held;
}

void MenuInput::Reset() {
  held = {};
  untilRepeat = 0.0f;
}

bool MenuInput::Confirm(const InputState& input) {
  return input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space) ||
         input.GetButtonDown(GamepadButton::South);
}

}  // namespace Engine
