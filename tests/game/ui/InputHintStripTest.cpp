// The hint line under the pad speaks the language of the device used last: keys for the keyboard
// (and the mouse, and before any press), buttons for the gamepad, nothing for touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"
#include "game/rules/StageRecord.h"
#include "game/ui/InputHintStrip.h"
#include "scenes/game/GameHud.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::UI::InputHintStrip;

// Every hint, on a stage with clones and the switch.
constexpr const char* KEYBOARD_HINTS =
    "\u2190\u2192 MOVE   \u2191 CLONE   \u2193 SWITCH\nZ UNDO   H HINT   R RETRY   ESC MENU";
constexpr const char* GAMEPAD_HINTS =
    "D-PAD MOVE   A CLONE   X SWITCH\nLB UNDO   RB HINT   Y RETRY   START MENU";

const std::string SMALL_STAGE = InlineStage::WithClones(1, R"(
S...G
#####
)");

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

struct StageHintsCase {
  int stageId;
  int cloneLimit;
  const char* keyboard;
};

// The strip names only what the stage's pad has: clones from a clone limit, the switch from
// stage 4 on.
TEST(InputHintStripStagesTest, OnlyTheButtonsTheStageHasAreNamed) {
  const StageHintsCase cases[] = {
      {1, 0, "\u2190\u2192 MOVE\nZ UNDO   H HINT   R RETRY   ESC MENU"},
      {3, 1, "\u2190\u2192 MOVE   \u2191 CLONE\nZ UNDO   H HINT   R RETRY   ESC MENU"},
      {4, 2, KEYBOARD_HINTS}};
  for (const StageHintsCase& c : cases) {
    SCOPED_TRACE(c.stageId);
    EXPECT_EQ(InputHintStrip::Hints(false, c.cloneLimit > 0,
                                    Game::Rules::StageRecord::DefaultSwitchButton(c.stageId)),
              c.keyboard);
  }
  EXPECT_EQ(InputHintStrip::Hints(true, true, false),
            "D-PAD MOVE   A CLONE\nLB UNDO   RB HINT   Y RETRY   START MENU");
  EXPECT_EQ(InputHintStrip::Hints(true, true, true), GAMEPAD_HINTS);
}

double Luminance(Engine::Color c) {
  auto channel = [](float v) {
    return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Letters of 20 px on a 540 x 960 phone (the canvas draws its 1080 x 1920 layout at half size),
// at least 4.5:1 against the palest and the deepest of the sky behind them.
TEST(InputHintStripStagesTest, TheHintsAreLegibleOnAPhone) {
  EXPECT_GE(Scenes::GameHud::HINTS_EM * 540.0f / 1080.0f, 18.0f);
  EXPECT_EQ(Scenes::GameHud::HINTS_INK.a, 1.0f);
  const double ink = Luminance(Scenes::GameHud::HINTS_INK);
  for (Engine::Color sky :
       {Engine::Color{0.918f, 0.973f, 0.988f, 1.0f}, Engine::Color{0.255f, 0.651f, 0.965f, 1.0f}})
    EXPECT_GE((Luminance(sky) + 0.05) / (ink + 0.05), 4.5);
}

}  // namespace
}  // namespace StackstepTests
