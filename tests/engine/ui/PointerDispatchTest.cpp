#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiButton.h"

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Strings = std::vector<std::string>;

class PointerDispatchTest : public ::testing::Test {
 protected:
  SceneObject& Button(SceneObject& parent, std::string name, float x, float y, float w = 200,
                      float h = 100) {
    SceneObject& o = UiTest::MakeElement(parent, std::move(name), x, y, w, h);
    o.AddComponent<UiTest::Recorder>(&journal);
    return o;
  }
  void Frame() { runtime.Step(); }
  void Tap(Vector2 p) {
    feed.Down(p);
    feed.Up(p);
    Frame();
  }

  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  UiTest::InputFeed feed{runtime};
  Strings journal;
};

TEST_F(PointerDispatchTest, AClickNeedsTheDownAndTheUpOnTheSameElement) {
  SceneObject& canvas = UiTest::MakeCanvas();
  Button(canvas, "A", 100, 100);
  Button(canvas, "B", 100, 400);

  Tap({150, 150});
  EXPECT_EQ(journal, (Strings{"A:down", "A:up", "A:click"}));

  // Down on A, up over B: A gets its up (it was pressed) but nobody clicks.
  journal.clear();
  feed.Down({150, 150});
  Frame();
  feed.Up({150, 450});
  Frame();
  EXPECT_EQ(journal, (Strings{"A:down", "A:up"}));

  // Down outside everything, up on A: A hears nothing.
  journal.clear();
  feed.Down({900, 1800});
  Frame();
  feed.Up({150, 150});
  Frame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerDispatchTest, TheTopmostElementWinsByCanvasOrderThenHierarchy) {
  SceneObject& back = UiTest::MakeCanvas("Back", 5);
  SceneObject& front = UiTest::MakeCanvas("Front", 0);
  SceneObject& first = Button(back, "First", 100, 100);
  Button(back, "Second", 150, 120);
  Tap({200, 150});
  EXPECT_EQ(journal, (Strings{"Second:down", "Second:up", "Second:click"}));

  // A graphic without a handler in front stops the pointer; its child element's handler above it.
  journal.clear();
  SceneObject& child = Button(first, "Child", 0, 0, 50, 50);
  (void)child;
  Tap({120, 120});
  EXPECT_EQ(journal, (Strings{"Child:down", "Child:up", "Child:click"}));

  // The canvas with the higher sort order is on top even though it was made first.
  journal.clear();
  Button(front, "Front", 0, 0, 1080, 1920);
  Tap({200, 150});
  EXPECT_EQ(journal, (Strings{"Second:down", "Second:up", "Second:click"}));
  back.GetComponent<Engine::Canvas>()->SortOrder = -1;
  journal.clear();
  Tap({200, 150});
  EXPECT_EQ(journal, (Strings{"Front:down", "Front:up", "Front:click"}));
}

TEST_F(PointerDispatchTest, APressOnAChildGraphicGoesToTheNearestHandlerAbove) {
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& button = Button(canvas, "Button", 100, 100);
  // The face: an image child without a handler of its own, covering the button.
  UiTest::MakeElement(button, "Face", 0, 0, 200, 100);
  Tap({150, 150});
  EXPECT_EQ(journal, (Strings{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(PointerDispatchTest, InactiveAndRaycastBlockedElementsReceiveNothing) {
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& under = Button(canvas, "Under", 100, 100);
  SceneObject& over = Button(canvas, "Over", 100, 100);
  (void)under;

  over.SetActive(false);
  Tap({150, 150});
  EXPECT_EQ(journal, (Strings{"Under:down", "Under:up", "Under:click"}));

  // Faded out and letting raycasts through: the pointer reaches what lies below.
  over.SetActive(true);
  auto& fader = over.AddComponent<Engine::GroupFader>();
  fader.Alpha = 0.0f;
  fader.BlocksRaycasts = false;
  journal.clear();
  Tap({150, 150});
  EXPECT_EQ(journal, (Strings{"Under:down", "Under:up", "Under:click"}));

  // A faded group that still blocks raycasts is hit (it is only invisible).
  fader.BlocksRaycasts = true;
  journal.clear();
  Tap({150, 150});
  EXPECT_EQ(journal, (Strings{"Over:down", "Over:up", "Over:click"}));

  // A whole canvas switched off.
  canvas.SetActive(false);
  journal.clear();
  Tap({150, 150});
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerDispatchTest, AButtonHiddenWhileHeldGetsNoUpAndShowsNormalAgain) {
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& pad = canvas.CreateChild("Pad");
  auto& padRect = pad.AddComponent<Engine::RectTransform>();
  padRect.SetAnchors({0, 0}, {1, 1});
  padRect.SetSizeDelta({0, 0});
  SceneObject& o = UiTest::MakeElement(pad, "Left", 100, 100, 200, 100);
  auto& button = o.AddComponent<Engine::UiButton>();
  button.Look = Engine::UiButton::Transition::ColorTint;
  Strings events;
  auto s1 = button.OnPointerDownStream().Subscribe([&](auto) { events.push_back("down"); });
  auto s2 = button.OnPointerUpStream().Subscribe([&](auto) { events.push_back("up"); });
  auto s3 = button.OnClickStream().Subscribe([&](auto) { events.push_back("click"); });

  feed.Down({150, 150});
  Frame();
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(o.GetComponent<Engine::UiImage>()->GetTint(), button.PressedColor);
  pad.SetActive(false);
  feed.Up({150, 150});
  Frame();
  EXPECT_EQ(events, (Strings{"down"}));
  pad.SetActive(true);
  Frame();
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(o.GetComponent<Engine::UiImage>()->GetTint(), button.NormalColor);
}

TEST_F(PointerDispatchTest, ANonInteractableButtonPublishesOnlyItsUps) {
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& o = UiTest::MakeElement(canvas, "Clone", 100, 100, 200, 100);
  auto& button = o.AddComponent<Engine::UiButton>();
  Strings events;
  auto s1 = button.OnPointerDownStream().Subscribe([&](auto) { events.push_back("down"); });
  auto s2 = button.OnPointerUpStream().Subscribe([&](auto) { events.push_back("up"); });
  auto s3 = button.OnClickStream().Subscribe([&](auto) { events.push_back("click"); });

  button.Interactable = false;
  Tap({150, 150});
  EXPECT_EQ(events, (Strings{"up"}));

  // A group above that is not interactable gates it the same way.
  button.Interactable = true;
  auto& group = canvas.AddComponent<Engine::GroupFader>();
  group.Interactable = false;
  events.clear();
  Tap({150, 150});
  EXPECT_EQ(events, (Strings{"up"}));

  group.Interactable = true;
  events.clear();
  Tap({150, 150});
  EXPECT_EQ(events, (Strings{"down", "up", "click"}));
}

TEST_F(PointerDispatchTest, AScrollAreaClipsHitsAndADragOverAButtonScrollsInsteadOfClicking) {
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& view = UiTest::MakeElement(canvas, "View", 0, 200, 1080, 600);
  auto& area = view.AddComponent<Engine::ScrollArea>();
  SceneObject& content = UiTest::MakeElement(view, "Content", 0, 0, 1080, 1200, false);
  area.Content = content.GetComponent<Engine::RectTransform>();
  Button(content, "Top", 0, 0, 1080, 300);
  Button(content, "Hidden", 0, 900, 1080, 300);  // at layout y 1100..1400: below the view

  Tap({500, 1200});
  EXPECT_TRUE(journal.empty());

  // A drag up by 400 scrolls; the button under the press gets its up but no click.
  feed.Down({500, 300});
  Frame();
  feed.Move({500, 100});
  feed.Up({500, -100});
  Frame();
  EXPECT_EQ(journal, (Strings{"Top:down", "Top:up"}));
  EXPECT_EQ(content.GetComponent<Engine::RectTransform>()->LayoutRect().y, -200);

  journal.clear();
  Tap({500, 750});  // content y 950: the lower button, now in view
  EXPECT_EQ(journal, (Strings{"Hidden:down", "Hidden:up", "Hidden:click"}));

  // The content cannot leave the view: dragging far down stops with its top at the view's top.
  feed.Down({500, 300});
  Frame();
  feed.Up({500, 1900});
  Frame();
  EXPECT_EQ(content.GetComponent<Engine::RectTransform>()->LayoutRect().y, 200);
}

}  // namespace
