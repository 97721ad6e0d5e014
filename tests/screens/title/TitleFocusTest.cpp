// The title by keyboard and gamepad: a framed focus over play, make, credits and quit, moved by the
// arrows, WASD, the d-pad and the stick, pressing what it frames; the credits window taking the
// focus while it is open; Escape asking whether to end the game, the quit button ending it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MenuFocus.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "screens/title/TitleUIController.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Engine::GamepadButton;
using Engine::Key;

// SetUp leaves the title 1.3 s old, just past the 1.2 s after which its buttons appear, so each
// test begins with the focus on PlayButton. Focus() finds a focus by name, and Framed() turns what
// it frames into text the tests can compare.
class TitleFocusTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    UseCatalogue(3);
    Open("Title");
    Run(1.3f);
  }
  static Common::MenuFocus& Focus(const char* name) {
    Engine::SceneObject* canvas = Engine::World::Current().FindObject("TitleCanvas");
    // The name is tried directly under the canvas, then in the credits window, then in the quit
    // window. It must exist in one of them, as the last result is used without a null check.
    Engine::SceneObject* object = canvas->FindChild(name);
    if (!object) object = canvas->FindChild(std::string("CreditWindow/") + name);
    if (!object) object = canvas->FindChild(std::string("QuitWindow/") + name);
    return *object->GetComponent<Common::MenuFocus>();
  }
  /// The name of the button the title's focus frames, or "-" when it shows none.
  static std::string Framed(const char* focus = "TitleFocus") {
    const Engine::SceneObject* framed = Focus(focus).Focused();
    return framed ? framed->Name() : "-";
  }
  static bool CreditsOpen() {
    return Engine::FindComponent<Title::UI::TitleUIController>()->creditWindow->ActiveInHierarchy();
  }
};

TEST_F(TitleFocusTest, NoFocusShowsWhileTheButtonsAreStillAway) {
  // SetUp has already run past the buttons' arrival, so the title is opened again to start its
  // clock over: 1.0 s is too early for the buttons, 1.3 s is late enough.
  UseCatalogue(3);
  Open("Title");
  Run(1.0f);
  EXPECT_EQ(Framed(), "-");
  Run(0.3f);
  EXPECT_EQ(Framed(), "PlayButton");
}

// Each case uses one device; Key::Unknown or GamepadButton::Count marks the one that is not
// pressed.
struct PressCase {
  Key key;
  GamepadButton pad;
};

class TitlePressTest : public TitleFocusTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TitlePressTest, TheFocusStartsOnPlayAndEveryPressKeyPlays) {
  EXPECT_EQ(Framed(), "PlayButton");
  TakeSounds(true);
  if (GetParam().key != Key::Unknown) HitKey(GetParam().key);
  if (GetParam().pad != GamepadButton::Count) HitPad(GetParam().pad);
  // Exactly one "buttonUp" shows that the key ran the play action once, and not a second time
  // through some other route.
  EXPECT_EQ(TakeSounds(true), std::vector<std::string>{"buttonUp"}) << "the play path, once";
  EXPECT_TRUE(RunUntilScene("Select", 1.0f));
}

INSTANTIATE_TEST_SUITE_P(PressKeys, TitlePressTest,
                         ::testing::Values(PressCase{Key::Enter, GamepadButton::Count},
                                           PressCase{Key::Space, GamepadButton::Count},
                                           PressCase{Key::Unknown, GamepadButton::South}));

TEST_F(TitleFocusTest, EveryDirectionDeviceWalksThroughTheButtonsAndStopsAtTheEnds) {
  struct Step {
    Key key;
    GamepadButton pad;
    const char* framed;
  };
  // One continuous walk, each row starting where the previous one ended. The order is Play, Make,
  // Credit, Quit, Gear; the repeated GearButton and PlayButton rows press on past an end and must
  // stay put. The last two rows show that right and left step through the same order.
  const Step steps[] = {
      {Key::Down, GamepadButton::Count, "MakeButton"},
      {Key::S, GamepadButton::Count, "CreditButton"},
      {Key::Unknown, GamepadButton::DPadDown, "QuitButton"},
      {Key::Unknown, GamepadButton::DPadDown, "GearButton"},
      {Key::Unknown, GamepadButton::DPadDown, "GearButton"},
      {Key::W, GamepadButton::Count, "QuitButton"},
      {Key::W, GamepadButton::Count, "CreditButton"},
      {Key::Unknown, GamepadButton::DPadUp, "MakeButton"},
      {Key::Up, GamepadButton::Count, "PlayButton"},
      {Key::Up, GamepadButton::Count, "PlayButton"},
      {Key::Right, GamepadButton::Count, "MakeButton"},
      {Key::A, GamepadButton::Count, "PlayButton"},
  };
  for (const Step& s : steps) {
    if (s.key != Key::Unknown) HitKey(s.key);
    if (s.pad != GamepadButton::Count) HitPad(s.pad);
    EXPECT_EQ(Framed(), s.framed);
  }
  EXPECT_EQ(ActiveScene(), "Title") << "moving presses nothing";
}

TEST_F(TitleFocusTest, AHeldArrowRepeatsAfterAShortDelay) {
  // From Play, 0.3 s gives a single step down to Make, and the same time upwards returns to Play.
  // Holding for 0.5 s gives two steps, Play to Make to Credit, so the repeat delay lies between
  // those two times; a third step would show as QuitButton.
  HoldKey(Key::Down, 0.3f);
  EXPECT_EQ(Framed(), "MakeButton") << "one step before the delay";
  HoldKey(Key::Up, 0.3f);
  EXPECT_EQ(Framed(), "PlayButton");
  HoldKey(Key::Down, 0.5f);
  EXPECT_EQ(Framed(), "CreditButton") << "the repeat took the second step";
}

TEST_F(TitleFocusTest, TheCreditsWindowTakesTheFocusUntilItShuts) {
  HitKey(Key::Down);
  HitKey(Key::Down);
  HitKey(Key::Enter);
  ASSERT_TRUE(CreditsOpen());
  EXPECT_EQ(Framed(), "-") << "the title's buttons are under the window";
  EXPECT_EQ(Framed("CreditFocus"), "CloseButton");
  // Moves the arrow while the window is open. The title's focus must ignore it, which shows later
  // when it comes back on CreditButton and not on QuitButton.
  HitKey(Key::Down);
  EXPECT_EQ(Framed(), "-");

  struct Close {
    Key key;
    GamepadButton pad;
  };
  for (const Close c :
       {Close{Key::Enter, GamepadButton::Count}, Close{Key::Escape, GamepadButton::Count},
        Close{Key::Backspace, GamepadButton::Count}, Close{Key::Unknown, GamepadButton::East}}) {
    // The first round closes the window opened above. Later rounds open it again with Enter, which
    // works only because the focus has come back to CreditButton.
    if (!CreditsOpen()) HitKey(Key::Enter);
    ASSERT_TRUE(CreditsOpen());
    if (c.key != Key::Unknown) HitKey(c.key);
    if (c.pad != GamepadButton::Count) HitPad(c.pad);
    EXPECT_FALSE(CreditsOpen());
    EXPECT_EQ(Framed(), "CreditButton") << "the focus comes back where it was";
    EXPECT_FALSE(Runtime().QuitRequested()) << "Escape shut the window, not the game";
  }
}

// Escape asks first, with No focused; the question goes away with No or Escape, and only Yes
// ends the game.
TEST_F(TitleFocusTest, EscapeAsksQuitWithNoFocusedAndOnlyYesEndsTheGame) {
  auto& title = *Engine::FindComponent<Title::UI::TitleUIController>();
  // Enter presses the focused No, while Escape dismisses the question directly; neither may
  // request the quit.
  for (const Key shut : {Key::Enter, Key::Escape}) {
    HitKey(Key::Escape);
    ASSERT_TRUE(title.IsQuitAsked());
    EXPECT_EQ(Framed(), "-") << "the title's buttons are under the question";
    EXPECT_EQ(Framed("QuitFocus"), "NoButton");
    HitKey(shut);
    EXPECT_FALSE(title.IsQuitAsked());
    EXPECT_FALSE(Runtime().QuitRequested());
    EXPECT_EQ(Framed(), "PlayButton");
  }
  HitKey(Key::Escape);
  // No is focused when the question opens, so ending the game takes a deliberate step to Yes
  // first.
  HitKey(Key::Left);
  EXPECT_EQ(Framed("QuitFocus"), "YesButton");
  HitKey(Key::Enter);
  EXPECT_TRUE(Runtime().QuitRequested());
}

TEST_F(TitleFocusTest, TheQuitButtonIsPressedByItsFocusToo) {
  // Three steps down lead from Play over Make and Credit to Quit. Unlike Escape, this button ends
  // the game without asking.
  for (int i = 0; i < 3; ++i) HitPad(GamepadButton::DPadDown);
  EXPECT_FALSE(Runtime().QuitRequested());
  HitPad(GamepadButton::South);
  EXPECT_TRUE(Runtime().QuitRequested());
}

}  // namespace
}  // namespace StackstepTests
