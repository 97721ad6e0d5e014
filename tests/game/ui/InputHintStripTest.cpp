// The hint line under the pad speaks the language of the device used last: keys for the keyboard
// (and the mouse, and before any press), buttons for the gamepad, nothing for touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"
#include "game/ui/InputHintStrip.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::UI::InputHintStrip;

// Two lines under the pad: the break falls between two entries, never inside one.
constexpr const char* KEYBOARD_HINTS =
    "\u2190\u2192 MOVE  \u2191 CLONE  \u2193 SWITCH  Z UNDO  H HINT  R RETRY\nESC MENU";
constexpr const char* GAMEPAD_HINTS =
    "D-PAD MOVE  A CLONE  X SWITCH  LB UNDO  RB HINT  Y RETRY\nSTART MENU";

constexpr const char* SMALL_STAGE = R"(clone_limit = 1
camera_offset = [0, 0]
camera_size_offset = 0
map = """
S...G
#####
"""
)";

class InputHintStripTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    UseStage(ParseStage(SMALL_STAGE));
    Runtime().AddInputHook([this](Engine::InputState& input, float) {
      for (const Engine::PointerEvent& event : pointers) input.PushPointer(event);
      pointers.clear();
    });
    StartGame();
    strip = Engine::FindComponent<InputHintStrip>();
    ASSERT_NE(strip, nullptr);
  }
  /// The hint line shown now, or "-" when none shows.
  std::string Shown() const {
    const Engine::UiText& text = *strip->text;
    return text.Object().ActiveInHierarchy() ? text.GetText() : "-";
  }
  /// A pointer press and release in the middle of the stage, away from every button (id 0 the
  /// mouse, 1 and up fingers).
  void Point(int pointerId) {
    pointers.push_back({Engine::PointerEvent::Kind::Down, pointerId, {270.0f, 560.0f}});
    Run(0.02f);
    pointers.push_back({Engine::PointerEvent::Kind::Up, pointerId, {270.0f, 560.0f}});
    Run(0.02f);
  }

  std::vector<Engine::PointerEvent> pointers;
  InputHintStrip* strip = nullptr;
};

TEST_F(InputHintStripTest, TheHintsFollowTheLastDevice) {
  EXPECT_EQ(Shown(), KEYBOARD_HINTS) << "before any press";
  HitPad(Engine::GamepadButton::DPadRight);
  EXPECT_EQ(Shown(), GAMEPAD_HINTS);
  Point(1);
  EXPECT_EQ(Shown(), "-") << "touch needs no hints";
  Point(0);
  EXPECT_EQ(Shown(), KEYBOARD_HINTS) << "the mouse goes with the keyboard";
  // A button that presses nothing here still tells which device is in hand.
  HitPad(Engine::GamepadButton::East, 1);
  EXPECT_EQ(Shown(), GAMEPAD_HINTS);
  Point(2);
  HitKey(Engine::Key::Left);
  EXPECT_EQ(Shown(), KEYBOARD_HINTS);
}

TEST_F(InputHintStripTest, TheHintsLeaveWithThePad) {
  HitKey(Engine::Key::Escape);
  EXPECT_EQ(Shown(), "-") << "the settings window is open: the pad and its hints are away";
  HitKey(Engine::Key::Escape);
  Run(0.3f);
  EXPECT_EQ(Shown(), KEYBOARD_HINTS);
}

}  // namespace
}  // namespace StackstepTests
