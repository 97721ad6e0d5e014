/*
 * Checks that keys and gamepad buttons press on-screen buttons through named actions. A test binds
 * an action to a button and a key to the action, feeds an input and steps the runtime; the press
 * then runs through the button's pointer handlers. A recorder on each element notes what those
 * handlers saw, while the click list holds what the button itself let out, so the two can differ.
 * One fed input takes two frames: down in the first, up and click in the second.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/UiButton.h"

namespace {

using Engine::InputBindings;
using Engine::Key;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

class InputBindingsTest : public ::testing::Test {
 protected:
  // Builds an element with both a recorder and a button on it. The name is captured by copy,
  // because the subscription runs long after this call has returned.
  Engine::UiButton& Button(SceneObject& parent, std::string name, float x, float y) {
    SceneObject& o = UiTest::MakeElement(parent, name, x, y, 200, 100);
    o.AddComponent<UiTest::Recorder>(&journal);
    auto& b = o.AddComponent<Engine::UiButton>();
    subs.push_back(b.OnClickStream().Subscribe([this, name](auto) { clicks.push_back(name); }));
    return b;
  }
  void Frame() { runtime.Step(); }

  // Declared ahead of the feed, which is constructed from it.
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  UiTest::InputFeed feed{runtime};
  Strings journal;
  Strings clicks;
  std::vector<Engine::Subscription> subs;
};

// The "(virtual)" mark in the journal sets these presses apart from those of a real pointer. The
// click is not sent until the second frame, together with the up.
TEST_F(InputBindingsTest, ABoundKeyPressesTheButtonThroughThePointerPath) {
  SceneObject& canvas = UiTest::MakeCanvas();
  auto& left = Button(canvas, "Left", 100, 1600);
  InputBindings::Bind("left", left);
  InputBindings::BindKey("left", Key::Left);

  feed.Key(Key::Left);
  Frame();
  EXPECT_EQ(journal, (Strings{"Left:down(virtual)"}));
  Frame();
  EXPECT_EQ(journal, (Strings{"Left:down(virtual)", "Left:up(virtual)", "Left:click(virtual)"}));
  EXPECT_EQ(clicks, (Strings{"Left"}));
}

// Being disabled does not stop the action from finding the button. It shows in the button's own
// streams instead: down and click are withheld, while up still comes through.
TEST_F(InputBindingsTest, ABoundKeyReachesADisabledButtonWhichIgnoresIt) {
  SceneObject& canvas = UiTest::MakeCanvas();
  auto& clone = Button(canvas, "Clone", 100, 1600);
  Strings events;
  subs.push_back(clone.OnPointerDownStream().Subscribe([&](auto) { events.push_back("down"); }));
  subs.push_back(clone.OnPointerUpStream().Subscribe([&](auto) { events.push_back("up"); }));
  InputBindings::Bind("clone", clone);
  InputBindings::BindPad("clone", Engine::GamepadButton::North);
  clone.Interactable = false;

  feed.Pad(Engine::GamepadButton::North);
  Frame();
  Frame();
  // The press path ran (its handlers saw down, up and click) but the button let nothing out.
  EXPECT_EQ(journal, (Strings{"Clone:down(virtual)", "Clone:up(virtual)", "Clone:click(virtual)"}));
  EXPECT_EQ(events, (Strings{"up"}));
  EXPECT_TRUE(clicks.empty());
}

// Three buttons share one action, so Resolve has to choose. Over and Under cover the same spot,
// and Over wins until it is hidden. Faded loses to Under although it was created after it, and
// gets its turn once the other two are gone.
TEST_F(InputBindingsTest, TheVisibleTopmostBoundButtonWinsAndDestroyedOnesUnbind) {
  SceneObject& canvas = UiTest::MakeCanvas();
  auto& under = Button(canvas, "Under", 100, 100);
  auto& over = Button(canvas, "Over", 100, 100);
  auto& faded = Button(canvas, "Faded", 500, 100);
  faded.Object().AddComponent<Engine::GroupFader>().Alpha = 0.0f;
  InputBindings::Bind("close", faded);
  InputBindings::Bind("close", under);
  InputBindings::Bind("close", over);
  InputBindings::BindKey("close", Key::Escape);

  EXPECT_EQ(InputBindings::Resolve("close"), &over.Object());
  over.Object().SetActive(false);
  EXPECT_EQ(InputBindings::Resolve("close"), &under.Object());
  under.Object().Destroy();
  // Destroy takes effect at the end of the frame, so a Step is needed before the action can
  // resolve to the next button.
  Frame();
  // Only the faded one is left: still pressable (it blocks raycasts), so a press reaches it.
  EXPECT_EQ(InputBindings::Resolve("close"), &faded.Object());
  faded.Object().GetComponent<Engine::GroupFader>()->BlocksRaycasts = false;
  EXPECT_EQ(InputBindings::Resolve("close"), nullptr);
  // With no button left to press, the call reports false.
  EXPECT_FALSE(InputBindings::Press("close"));
  EXPECT_EQ(InputBindings::Resolve("unknown"), nullptr);
}

// One key is bound to two actions, and the state of the screen decides which of them answers. A
// button on an inactive canvas does not resolve, so each press yields a single click.
TEST_F(InputBindingsTest, OneKeyServesTheActionsOfTheButtonsOnScreen) {
  SceneObject& title = UiTest::MakeCanvas("Title");
  SceneObject& window = UiTest::MakeCanvas("Window", 1);
  auto& settings = Button(title, "Settings", 100, 100);
  auto& close = Button(window, "Close", 600, 100);
  InputBindings::Bind("settings", settings);
  InputBindings::Bind("close", close);
  InputBindings::BindKey("settings", Key::Escape);
  InputBindings::BindKey("close", Key::Escape);

  window.SetActive(false);
  feed.Key(Key::Escape);
  // The first frame presses and the second releases, which is when the click arrives. The canvases
  // are switched only after that, so the press is complete.
  Frame();
  Frame();
  EXPECT_EQ(clicks, (Strings{"Settings"}));

  title.SetActive(false);
  window.SetActive(true);
  feed.Key(Key::Escape);
  Frame();
  Frame();
  // The list is not cleared in between: one new entry shows that Close answered and Settings did
  // not.
  EXPECT_EQ(clicks, (Strings{"Settings", "Close"}));
}

}  // namespace
