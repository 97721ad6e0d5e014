// Menu steps from every device alike: a step when a direction goes down, a held one repeating
// after a delay, the left stick standing in for the d-pad past its dead zone, and the device of
// the last press.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/MenuInput.h"

namespace {

using Engine::GamepadButton;
using Engine::InputState;
using Engine::Key;
using Engine::MenuInput;

constexpr float FRAME = 1.0f / 60.0f;

// Runs `seconds` of frames with what `press` presses held from the first, returns the steps seen,
// in order.
std::vector<MenuInput::Step> Hold(void (*press)(InputState&), float seconds) {
  InputState input;
  MenuInput menu;
  std::vector<MenuInput::Step> steps;
  // Adding FRAME repeatedly gathers rounding error, and the 1e-4 margin keeps that from adding a
  // frame: 0.2 s gives 12 frames, t = 0 to 11/60.
  for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) {
    input.BeginFrame();
    // Nothing releases the input afterwards, so it stays held while BeginFrame moves on from the
    // first frame's down edge.
    if (t == 0.0f) press(input);
    const MenuInput::Step step = menu.Update(input, FRAME);
    if (step.Any()) steps.push_back(step);
  }
  return steps;
}

TEST(MenuInputTest, EveryDeviceStepsTheSameWay) {
  // Steps use screen directions: dy is -1 for up and 1 for down.
  struct Case {
    void (*press)(InputState&);
    int dx, dy;
  };
  const Case cases[] = {
      {[](InputState& i) { i.PressKey(Key::Left); }, -1, 0},
      {[](InputState& i) { i.PressKey(Key::A); }, -1, 0},
      {[](InputState& i) { i.PressKey(Key::D); }, 1, 0},
      {[](InputState& i) { i.PressKey(Key::W); }, 0, -1},
      {[](InputState& i) { i.PressKey(Key::S); }, 0, 1},
      {[](InputState& i) { i.PressKey(Key::Down); }, 0, 1},
      {[](InputState& i) { i.PressButton(GamepadButton::DPadUp); }, 0, -1},
      {[](InputState& i) {
         // The slight upward or downward lean of 0.1 must not add a vertical step to the
         // horizontal one.
         i.SetLeftStick({0.9f, 0.1f});
       },
       1, 0},
      {[](InputState& i) {
         i.SetLeftStick({0.0f, -0.6f});
       },
       0, -1},
  };
  for (const Case& c : cases) {
    // The hold has to stay shorter than REPEAT_DELAY, or a second step would join the first.
    const auto steps = Hold(c.press, 0.2f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].dx, c.dx);
    EXPECT_EQ(steps[0].dy, c.dy);
  }
}

TEST(MenuInputTest, AHeldDirectionRepeatsAfterTheDelay) {
  const auto press = [](InputState& i) { i.PressKey(Key::Right); };
  // The 0.02 s margin is a little over one frame (about 0.0167 s), so the two holds end on
  // different sides of the delay whatever the rounding of a frame.
  EXPECT_EQ(Hold(press, MenuInput::REPEAT_DELAY - 0.02f).size(), 1u) << "no repeat yet";
  EXPECT_EQ(Hold(press, MenuInput::REPEAT_DELAY + 0.02f).size(), 2u);
  // Most of a second: the first step, the one at the delay, then one every interval.
  const float after = 0.95f - MenuInput::REPEAT_DELAY;
  // The cast drops a started interval: if 4.6 intervals fitted after the delay, 4 would count, and
  // with the first step and the one at the delay the total would be 6.
  const auto repeats = static_cast<std::size_t>(after / MenuInput::REPEAT_INTERVAL) + 2;
  EXPECT_EQ(Hold(press, 0.95f).size(), repeats);
}

TEST(MenuInputTest, LettingGoStopsTheRepeatAndAPressAgainStepsAtOnce) {
  InputState input;
  MenuInput menu;
  int steps = 0;
  // Runs one frame on the shared state. BeginFrame comes first so that a press or release belongs
  // to the frame that Update then reads.
  const auto frame = [&](bool held, bool goesDown) {
    input.BeginFrame();
    if (goesDown) input.PressKey(Key::Up);
    if (!held) input.ReleaseKey(Key::Up);
    if (menu.Update(input, FRAME).Any()) ++steps;
  };
  frame(true, true);
  // With the press frame this is 21 frames, 0.35 s, which must end before the first repeat for the
  // count below to be 1.
  for (int i = 0; i < 20; ++i) frame(true, false);
  frame(false, false);
  // A full second with the key up would show further steps if the repeat timer kept running.
  for (int i = 0; i < 60; ++i) frame(false, false);
  EXPECT_EQ(steps, 1);
  frame(true, true);
  EXPECT_EQ(steps, 2);
}

TEST(MenuInputTest, TheStickHasADeadZoneAndLetsGoUnderItsReleasePoint) {
  InputState input;
  input.SetLeftStick({InputState::STICK_PRESS - 0.05f, 0.0f});
  EXPECT_FALSE(input.GetButton(GamepadButton::DPadRight)) << "a resting thumb does nothing";
  input.SetLeftStick({InputState::STICK_PRESS + 0.05f, 0.0f});
  EXPECT_TRUE(input.GetButtonDown(GamepadButton::DPadRight));
  // Between the two points it stays held: no chatter at the edge.
  input.BeginFrame();
  input.SetLeftStick({InputState::STICK_RELEASE + 0.05f, 0.0f});
  EXPECT_TRUE(input.GetButton(GamepadButton::DPadRight));
  EXPECT_FALSE(input.GetButtonDown(GamepadButton::DPadRight));
  input.SetLeftStick({InputState::STICK_RELEASE - 0.05f, 0.0f});
  EXPECT_FALSE(input.GetButton(GamepadButton::DPadRight));
  // No frame begins between the release and this push, so the opposite direction must report its
  // own down edge within the same frame.
  input.SetLeftStick({-1.0f, 0.0f});
  EXPECT_TRUE(input.GetButtonDown(GamepadButton::DPadLeft));
}

TEST(MenuInputTest, ConfirmAndTheLastDevice) {
  InputState input;
  EXPECT_EQ(input.LastDevice(), Engine::InputDevice::None);
  struct Case {
    void (*press)(InputState&);
    bool confirms;
    Engine::InputDevice device;
  };
  using Engine::InputDevice;
  using Engine::PointerEvent;
  const Case cases[] = {
      {[](InputState& i) { i.PressKey(Key::Enter); }, true, InputDevice::Keyboard},
      {[](InputState& i) { i.PressKey(Key::Space); }, true, InputDevice::Keyboard},
      {[](InputState& i) { i.PressButton(GamepadButton::South); }, true, InputDevice::Gamepad},
      {[](InputState& i) { i.PressButton(GamepadButton::East); }, false, InputDevice::Gamepad},
      {[](InputState& i) {
         i.PushPointer({PointerEvent::Kind::Down, 0, {}});
       },
       false, InputDevice::Mouse},
      {[](InputState& i) {
         // The second field tells the devices apart here: 0 is taken as the mouse and 2 as touch.
         i.PushPointer({PointerEvent::Kind::Down, 2, {}});
       },
       false, InputDevice::Touch},
      {[](InputState& i) {
         i.SetLeftStick({0.0f, 1.0f});
       },
       false, InputDevice::Gamepad},
  };
  for (const Case& c : cases) {
    // One InputState serves all the cases, so the new frame clears the previous case's down edge
    // before Confirm looks for one.
    input.BeginFrame();
    c.press(input);
    EXPECT_EQ(MenuInput::Confirm(input), c.confirms);
    EXPECT_EQ(input.LastDevice(), c.device);
    // Everything held is let go, so that the next case's press is a fresh one; a key still down
    // from Enter or Space could not be told from a new confirm.
    input.ReleaseKey(Key::Enter);
    input.ReleaseKey(Key::Space);
    input.ReleaseButton(GamepadButton::South);
    input.ReleaseButton(GamepadButton::East);
    input.SetLeftStick({});
  }
}

}  // namespace
