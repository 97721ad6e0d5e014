/*
 * Drives buttons in a simulated world the way a player would and checks their clicks, sounds,
 * sunken face and id lock. Pointer events are only queued, so a Step has to follow before their
 * effect can be checked; the helpers do both. The lock is the static InactiveId, shared by all
 * buttons, which is why a tap on one can free another. The parameterised tests press keys and
 * gamepad buttons through an input hook instead, and expect the same clicks.
 */
#include "common/ButtonController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputBindings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointer.h"
#include "tests/game/player/PlayWorld.h"

namespace {

using Common::ButtonController;

class ButtonControllerTest : public StackstepTests::PlayWorld {
 protected:
  ButtonControllerTest() { CreateServices(); }

  // A button that counts its clicks.
  ButtonController& Counted(const std::string& name, int id, int& clicks) {
    ButtonController& button = AddButton(name, id, name);
    // The counter is captured by reference, so the caller's int has to outlive every step in which
    // the button may click.
    button.onClick.push_back([&clicks] { ++clicks; });
    return button;
  }
  void Tap(ButtonController& button) {
    Engine::UiPointer::QueuePress(button.Object());
    // Down and Up take one step each; a whole press is given two, so it is over when Tap returns.
    Step(2);
  }
  // Leaves the button held, so that a test can look at it or change it in between. The returned
  // pointer has to be handed to Up to end the press.
  int Down(ButtonController& button) {
    const int pointer = Engine::UiPointer::QueueDown(button.Object());
    Step();
    return pointer;
  }
  void Up(int pointer) {
    Engine::UiPointer::QueueUp(pointer);
    Step();
  }
  static float FaceY(const ButtonController& button) {
    // The face is the button's first child: its y is 0 at rest and -10 while pressed.
    return button.GetTransform().Child(0)->LocalPosition().y;
  }
  static const Engine::Sprite* Shown(const ButtonController& button) {
    return button.Object().GetComponent<Engine::UiImage>()->GetSprite();
  }
};

TEST_F(ButtonControllerTest, AButtonWithId5IgnoresItsSecondTapUntilAnotherIdOrAShowingFreesIt) {
  int fiveClicks = 0, sixClicks = 0;
  ButtonController& five = Counted("five", 5, fiveClicks);
  ButtonController& six = Counted("six", 6, sixClicks);

  Tap(five);
  // Drops the sounds of the first, accepted tap, so that the empty list below speaks for the
  // refused one alone.
  ClearSounds();
  Tap(five);
  EXPECT_EQ(fiveClicks, 1);
  EXPECT_EQ(ButtonController::InactiveId, 5);
  EXPECT_TRUE(Sounds().empty()) << "a locked button neither sinks nor sounds";

  // This click moves the lock from 5 to 6, so the next tap on five counts, taking it from 1 to 2,
  // and puts the lock back on 5.
  Tap(six);
  Tap(five);
  EXPECT_EQ(fiveClicks, 2) << "a click of another id moved the lock";
  EXPECT_EQ(sixClicks, 1);

  Tap(five);
  EXPECT_EQ(fiveClicks, 2);
  // The lock is on 5 here, yet it is six that is hidden and shown: becoming active clears the lock
  // whatever the button's own id is.
  six.Object().SetActive(false);
  six.Object().SetActive(true);
  EXPECT_EQ(ButtonController::InactiveId, ButtonController::NO_LOCK_ID);
  Tap(five);
  EXPECT_EQ(fiveClicks, 3) << "any button becoming active lifts the lock";
}

TEST_F(ButtonControllerTest, NegativeIdsNeitherLockNorAreLocked) {
  int clicks = 0;
  ButtonController& free = Counted("free", -3, clicks);
  // Four taps in a row on one button would give a single click if its id were 5; with -3 all four
  // count.
  for (int i = 0; i < 4; ++i) Tap(free);
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(ButtonController::InactiveId, ButtonController::NO_LOCK_ID);
}

TEST_F(ButtonControllerTest, PressSinksTheFaceShowsThePressedSpriteAndPlaysDownThenUpSounds) {
  Engine::Sprite pressed;
  int clicks = 0;
  ButtonController& button = Counted("b", -1, clicks);
  button.pressedSprite = &pressed;
  // Read before the press, as the release is expected to bring back this very sprite. Sprites are
  // compared by address, so an empty `pressed` is enough.
  const Engine::Sprite* normal = Shown(button);
  std::vector<std::string> order;
  button.SetOnPointerDownAction([&] { order.push_back("down action"); });

  const int pointer = Down(button);
  EXPECT_FLOAT_EQ(FaceY(button), -10.0f);
  EXPECT_EQ(Shown(button), &pressed);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"buttonDown"});
  // Checked while the button is still held: the down action has run, but the click waits for the
  // release.
  EXPECT_EQ(order, std::vector<std::string>{"down action"});
  EXPECT_EQ(clicks, 0);

  Up(pointer);
  EXPECT_FLOAT_EQ(FaceY(button), 0.0f);
  EXPECT_EQ(Shown(button), normal);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"buttonDown", "buttonUp"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonControllerTest, PointerUpRestoresTheFaceEvenWhenTheButtonWasDisabledMeanwhile) {
  Engine::Sprite pressed;
  int clicks = 0;
  ButtonController& button = Counted("b", -1, clicks);
  button.pressedSprite = &pressed;
  const Engine::Sprite* normal = Shown(button);

  const int pointer = Down(button);
  // Disabled between down and up, the button must still rise and get its sprite back, or it would
  // stay sunken; only the click is withheld.
  button.enabled = false;
  Up(pointer);

  EXPECT_FLOAT_EQ(FaceY(button), 0.0f);
  EXPECT_EQ(Shown(button), normal);
  EXPECT_EQ(clicks, 0) << "a disabled button takes no click";
}

TEST_F(ButtonControllerTest, ADisabledButtonIgnoresThePressCompletely) {
  int clicks = 0, downs = 0;
  ButtonController& button = Counted("b", -1, clicks);
  button.SetOnPointerDownAction([&downs] { ++downs; });
  button.enabled = false;

  const int pointer = Down(button);
  EXPECT_FLOAT_EQ(FaceY(button), 0.0f);
  // The release is sent as well, to show that it neither clicks nor sounds when its press was
  // ignored.
  Up(pointer);

  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, 0);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(ButtonControllerTest, WithPlaySEFalseTheButtonIsSilentButStillWorks) {
  int clicks = 0, downs = 0;
  // An id of 4 rather than -1 lets the test see that a silent click still takes the lock.
  ButtonController& button = Counted("b", 4, clicks);
  button.playSE = false;
  button.SetOnPointerDownAction([&downs] { ++downs; });

  Tap(button);

  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ButtonController::InactiveId, 4);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(ButtonControllerTest, ASoundGateSilencesThePressAndItsClickButTheButtonStillWorks) {
  int clicks = 0, downs = 0;
  ButtonController& button = Counted("b", -1, clicks);
  button.SetOnPointerDownAction([&downs] { ++downs; });
  bool sounding = false;
  // The gate reads `sounding` through a reference, so changing the flag between taps is enough to
  // change the answer without setting a new gate.
  button.SetSoundGate([&sounding] { return sounding; });
  Tap(button);
  EXPECT_TRUE(Sounds().empty());
  sounding = true;
  // The second tap on the same button is accepted because its id is negative and takes no lock.
  Tap(button);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"buttonDown", "buttonUp"}));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(downs, 2);
}

// A key or a gamepad button of the game's layout, and the action it must press.
struct KeyCase {
  const char* action;
  // Unknown here and Count below mean "not used"; the hooks skip a field with that value, so each
  // row presses a key or a gamepad button.
  Engine::Key key = Engine::Key::Unknown;
  Engine::GamepadButton pad = Engine::GamepadButton::Count;
};

class ButtonKeyTest : public ButtonControllerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeyTest, BoundKeysPressTheActionsButtonThroughThePointerPath) {
  ButtonController::BindGameKeys();
  const char* actions[] = {"left", "right", "clone", "switch", "retry", "settings", "select"};
  std::vector<std::string> clicked;
  // All seven buttons are present at once, so a key bound to a wrong or a second action shows up
  // in `clicked`. Space, for one, must leave exactly "clone" there.
  for (const char* action : actions) {
    ButtonController& button = AddButton(action, -1, action);
    button.onClick.push_back([&clicked, action] { clicked.push_back(action); });
  }
  // The hook can be called again on later steps; this flag limits the press to its first call, so
  // one row means one press.
  bool pending = true;
  const KeyCase c = GetParam();
  Runtime().AddInputHook([&pending, c](Engine::InputState& input, float) {
    if (pending && c.key != Engine::Key::Unknown) input.PressKey(c.key);
    if (pending && c.pad != Engine::GamepadButton::Count) input.PressButton(c.pad);
    pending = false;
  });

  // Several steps are run because the press and its release must both have happened by now: the
  // checks want the click and the up sound.
  Step(3);

  EXPECT_EQ(clicked, std::vector<std::string>{GetParam().action});
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"buttonDown", "buttonUp"}));
}

INSTANTIATE_TEST_SUITE_P(
    GameKeys, ButtonKeyTest,
    ::testing::Values(KeyCase{"left", Engine::Key::Left}, KeyCase{"left", Engine::Key::A},
                      KeyCase{"right", Engine::Key::Right}, KeyCase{"right", Engine::Key::D},
                      KeyCase{"clone", Engine::Key::Up}, KeyCase{"clone", Engine::Key::W},
                      KeyCase{"clone", Engine::Key::Space}, KeyCase{"switch", Engine::Key::Down},
                      KeyCase{"switch", Engine::Key::S}, KeyCase{"switch", Engine::Key::Tab},
                      KeyCase{"retry", Engine::Key::R}, KeyCase{"settings", Engine::Key::Escape}));

// The gamepad button is the third field, so these rows have to pass Unknown for the key to reach
// it.
INSTANTIATE_TEST_SUITE_P(
    GamepadButtons, ButtonKeyTest,
    ::testing::Values(KeyCase{"left", Engine::Key::Unknown, Engine::GamepadButton::DPadLeft},
                      KeyCase{"right", Engine::Key::Unknown, Engine::GamepadButton::DPadRight},
                      KeyCase{"clone", Engine::Key::Unknown, Engine::GamepadButton::South},
                      KeyCase{"switch", Engine::Key::Unknown, Engine::GamepadButton::West},
                      KeyCase{"retry", Engine::Key::Unknown, Engine::GamepadButton::North},
                      KeyCase{"settings", Engine::Key::Unknown, Engine::GamepadButton::Start},
                      KeyCase{"select", Engine::Key::Unknown, Engine::GamepadButton::Back}));

// The menus' buttons share keys with the pad; a menu screen holds only its own button.
class MenuKeyTest : public ButtonControllerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, AKeySharedWithThePadPressesTheMenuButtonOnScreen) {
  ButtonController::BindGameKeys();
  const KeyCase c = GetParam();
  int clicks = 0;
  // Only the row's own button exists. Escape is bound to settings as well as to close and back, so
  // the press has to find whichever of them is on screen.
  AddButton(c.action, -1, c.action).onClick.push_back([&clicks] { ++clicks; });
  bool pending = true;
  Runtime().AddInputHook([&pending, c](Engine::InputState& input, float) {
    if (pending && c.key != Engine::Key::Unknown) input.PressKey(c.key);
    if (pending && c.pad != Engine::GamepadButton::Count) input.PressButton(c.pad);
    pending = false;
  });

  Step(3);

  EXPECT_EQ(clicks, 1);
}

// Escape, Backspace and East each appear twice, once for close and once for back, to show that one
// binding serves both menus.
INSTANTIATE_TEST_SUITE_P(
    MenuKeys, MenuKeyTest,
    // Enter, Space and South press a menu's focused button (the title's play among them): the
    // title's focus tests hold those.
    ::testing::Values(KeyCase{"close", Engine::Key::Escape},
                      KeyCase{"close", Engine::Key::Backspace},
                      KeyCase{"back", Engine::Key::Escape}, KeyCase{"back", Engine::Key::Backspace},
                      KeyCase{"select", Engine::Key::G},
                      KeyCase{"close", Engine::Key::Unknown, Engine::GamepadButton::East},
                      KeyCase{"back", Engine::Key::Unknown, Engine::GamepadButton::East}));

}  // namespace
