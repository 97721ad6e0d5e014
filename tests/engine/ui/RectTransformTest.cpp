/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a
 * rectangle. A table first drives the static PlaceInParent with plain numbers and no scene; the
 * later tests build canvases and elements on a runtime and read LayoutRect straight after a
 * setter, without stepping a frame. Two conventions meet here: anchors, offsets and local points
 * have y up, while layout rectangles start at the top-left with y down, so expected values change
 * sign between the two.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"

namespace {

using Engine::RectTransform;
using Engine::UiRect;
using Engine::Vector2;

struct PlaceCase {
  const char* story;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // The position is that of the child's pivot in the parent's coordinates, not of a corner or the
  // centre.
  Vector2 expectedPivotAt, expectedSize;
};

// Parent rectangle: (-50, -100) .. (150, 100), i.e. 200 x 200 with its pivot a quarter in.
const UiRect PARENT{-50, -100, 200, 200};

// Each position is the anchor point plus the offset. In the second case the anchor (0, 1) lies at
// (-50, 100), and adding (10, -30) gives (-40, 70). In the last case the anchors span x 0..100, so
// the width is 100 and a pivot of 1 puts x at 100.
const PlaceCase PLACE_CASES[] = {
    {"centred anchors, centred pivot: the pivot sits at the parent's centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {40, 20},
     {50, 0},
     {40, 20}},
    {"top-left anchors and an offset down: y is up, so down is negative",
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -30},
     {40, 20},
     {-40, 70},
     {40, 20}},
    {"stretched anchors: the size is the parent's span plus the delta",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {50, 0},
     {180, 160}},
    {"horizontal stretch with a fixed height, pivot at the bottom",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 5},
     {0, 30},
     {50, -95},
     {200, 30}},
    {"the pivot moves along the anchors' span",
     {0.25f, 0},
     {0.75f, 0},
     {1, 0},
     {0, 0},
     {0, 10},
     {100, -100},
     {100, 10}},
};

TEST(RectTransformTest, PlacesAChildFromAnchorsPivotAnchoredPositionAndSizeDelta) {
  for (const PlaceCase& c : PLACE_CASES) {
    Vector2 size;
    // The pivot position is returned, while the size comes back through the last argument.
    const Vector2 at = RectTransform::PlaceInParent(PARENT, c.anchorMin, c.anchorMax, c.pivot,
                                                    c.anchoredPosition, c.sizeDelta, size);
    EXPECT_EQ(at, c.expectedPivotAt) << c.story;
    EXPECT_EQ(size, c.expectedSize) << c.story;
  }
}

class RectTransformTreeTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
};

TEST_F(RectTransformTreeTest, ChildRectsFollowTheirParentsOnScreen) {
  Engine::SceneObject& canvas = UiTest::MakeCanvas();
  Engine::SceneObject& panel = UiTest::MakeElement(canvas, "Panel", 100, 200, 400, 300);
  auto& panelRect = *panel.GetComponent<RectTransform>();
  EXPECT_EQ(panelRect.LayoutRect(), (UiRect{100, 200, 400, 300}));
  EXPECT_EQ(panelRect.RectWidth(), 400);

  // A child stretched over the panel's lower half, inset by 10 on every side.
  Engine::SceneObject& child = panel.CreateChild("Child");
  auto& rect = child.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {1, 0.5f});
  rect.SetSizeDelta({-20, -20});
  // The panel covers layout y 200..500, so its lower half starts at 350 and is 150 high. The delta
  // of -20 leaves 380 x 130, and the centred inset moves the corner to (110, 360).
  EXPECT_EQ(rect.LayoutRect(), (UiRect{110, 360, 380, 130}));

  // Scaling the panel about its (top-left) pivot takes the child along.
  panelRect.SetScale({0.5f, 0.5f});
  EXPECT_EQ(panelRect.LayoutRect(), (UiRect{100, 200, 200, 150}));
  // The child's corner was (10, 160) away from the panel's corner. Half of that is (5, 80), which
  // gives (105, 280), and its size halves too.
  EXPECT_EQ(rect.LayoutRect(), (UiRect{105, 280, 190, 65}));

  // Resizing the parent re-lays the stretched child with no call in between.
  panelRect.SetScale({1, 1});
  panelRect.SetSize({600, 300});
  EXPECT_EQ(rect.LayoutRect(), (UiRect{110, 360, 580, 130}));
}

TEST_F(RectTransformTreeTest, SetSizeKeepsStretchedAnchorsAndTheLocalPositionIsAnExtraOffset) {
  Engine::SceneObject& canvas = UiTest::MakeCanvas();
  Engine::SceneObject& bar = canvas.CreateChild("Bar");
  auto& rect = bar.AddComponent<RectTransform>();
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  // The width passed in is the one the stretch already yields, so the x delta must come out as 0.
  // The y anchors coincide, so the whole height of 120 ends up in the delta.
  rect.SetSize({rect.RectWidth(), 120});
  EXPECT_EQ(rect.LayoutRect(), (UiRect{0, 0, 1080, 120}));
  EXPECT_EQ(rect.SizeDelta(), (Vector2{0, 120}));

  // The local position also has y up: -30 lowers the bar by 30 in layout units and leaves the
  // anchored position untouched.
  bar.GetTransform().SetLocalPosition({0, -30, 0});
  EXPECT_EQ(rect.LayoutRect(), (UiRect{0, 30, 1080, 120}));
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(RectTransformTreeTest, ConvertsBetweenLocalAndLayoutPoints) {
  Engine::SceneObject& canvas = UiTest::MakeCanvas();
  Engine::SceneObject& box = UiTest::MakeElement(canvas, "Box", 200, 400, 100, 100);
  auto& rect = *box.GetComponent<RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  // With the pivot moved to the centre, the anchored position has to name the centre (250, 450)
  // for the box to stay at (200, 400).
  rect.SetAnchoredPosition({250, -450});
  EXPECT_EQ(rect.LayoutRect(), (UiRect{200, 400, 100, 100}));
  // Local points are measured from the pivot with y up, so (50, 50) is the top-right corner: (250
  // + 50, 450 - 50).
  EXPECT_EQ(rect.LocalToLayout({50, 50}), (Vector2{300, 400}));
  EXPECT_EQ(rect.LayoutToLocal({200, 500}), (Vector2{-50, -50}));
}

// A scaled canvas lays its tree out in a smaller reference area and draws it larger: what is
// anchored to a corner or an edge keeps to it and grows, what is centred stays centred, and
// a pointer at an element's layout point lands on the same local point.
TEST_F(RectTransformTreeTest, ACanvasScaleGrowsItsTreeAndKeepsEachElementOnItsAnchor) {
  struct Case {
    float scale;
    UiRect topLeft, bottomRight, centred, bottomBar;
  };
  // At scale 1.25 the reference area is 864 x 1536. The bottom-right element starts at x 864 - 20
  // - 100 = 744 and y 1536 - 20 - 80 = 1436, which are drawn at 930 and 1795. A scale of 0 is
  // expected to lay out exactly like 1.
  const Case cases[] = {
      {1.0f, {20, 30, 100, 50}, {960, 1820, 100, 80}, {490, 910, 100, 100}, {0, 1800, 1080, 120}},
      {1.25f,
       {25, 37.5f, 125, 62.5f},
       {930, 1795, 125, 100},
       {477.5f, 897.5f, 125, 125},
       {0, 1770, 1080, 150}},
      {1.5f, {30, 45, 150, 75}, {900, 1770, 150, 120}, {465, 885, 150, 150}, {0, 1740, 1080, 180}},
      {0.0f, {20, 30, 100, 50}, {960, 1820, 100, 80}, {490, 910, 100, 100}, {0, 1800, 1080, 120}},
  };
  for (const Case& c : cases) {
    Engine::SceneObject& canvas = UiTest::MakeCanvas();
    canvas.GetComponent<Engine::Canvas>()->Scale = c.scale;
    auto place = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 position, Vector2 size) -> RectTransform& {
      auto& rect = canvas.CreateChild(name).AddComponent<RectTransform>();
      rect.SetAnchors(anchorMin, anchorMax);
      rect.SetPivot(pivot);
      rect.SetAnchoredPosition(position);
      rect.SetSizeDelta(size);
      return rect;
    };
    auto& topLeft = place("TopLeft", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50});
    auto& bottomRight = place("BottomRight", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {100, 80});
    auto& centred = place("Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    auto& bottomBar = place("BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 120});
    const std::string at = "scale " + std::to_string(c.scale);
    EXPECT_EQ(topLeft.LayoutRect(), c.topLeft) << at;
    EXPECT_EQ(bottomRight.LayoutRect(), c.bottomRight) << at;
    EXPECT_EQ(centred.LayoutRect(), c.centred) << at;
    EXPECT_EQ(bottomBar.LayoutRect(), c.bottomBar) << at;
    // The round trip has to return the same local point at every scale, or pointer hits would
    // drift from what is drawn.
    EXPECT_EQ(topLeft.LayoutToLocal(topLeft.LocalToLayout({7, -9})), (Vector2{7, -9})) << at;
    Engine::Destroy(canvas);
  }
}

}  // namespace
