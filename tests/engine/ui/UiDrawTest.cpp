/*
 * Checks the quads that the UI system collects for drawing. Each test builds a small tree of
 * canvases and elements, collects a DrawList directly and compares the number, order, corners,
 * texture coordinates and colours of its quads; only the tween test runs frames. In the quads
 * compared here, corner 0 is the top-left and corner 2 the bottom-right, in layout units with y
 * down.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/internal/DrawList.h"
#include "engine/text/Font.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/internal/UiSystem.h"

namespace {

using Engine::DrawList;
using Engine::SceneObject;
using Engine::Vector2;

class UiDrawTest : public ::testing::Test {
 protected:
  // Starts from an empty list on every call and steps no frame, so a test can change a component
  // and collect again to see the effect at once.
  DrawList Collect() {
    DrawList out;
    runtime.Ui().CollectDraw(runtime.GetWorld(), out);
    return out;
  }
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
};

TEST_F(UiDrawTest, CanvasesDrawBySortOrderThenHierarchyWithGroupAlpha) {
  SceneObject& top = UiTest::MakeCanvas("Top", 2);
  SceneObject& bottom = UiTest::MakeCanvas("Bottom", 1);
  UiTest::MakeElement(top, "T", 0, 0, 10, 10)
      .GetComponent<Engine::UiImage>()
      ->SetColor(Engine::Color::Black());
  SceneObject& a = UiTest::MakeElement(bottom, "A", 100, 200, 300, 400);
  UiTest::MakeElement(bottom, "B", 0, 0, 10, 10).SetActive(false);
  a.AddComponent<Engine::GroupFader>().Alpha = 0.5f;

  const DrawList list = Collect();
  // The inactive B adds no quad, which leaves A and T. A comes first because its canvas has the
  // lower sort order, although that canvas was made second.
  ASSERT_EQ(list.Size(), 2u);
  const Engine::DrawQuad& first = list.Quads()[0];
  EXPECT_EQ(first.corners[0], (Vector2{100, 200}));
  EXPECT_EQ(first.corners[2], (Vector2{400, 600}));
  EXPECT_FLOAT_EQ(first.color.a, 0.5f);
  EXPECT_EQ(list.Quads()[1].color.r, 0.0f);  // the black one, on the higher canvas, comes last

  a.GetComponent<Engine::GroupFader>()->Alpha = 0.0f;
  // A group faded to zero drops its quads from the list instead of adding invisible ones.
  EXPECT_EQ(Collect().Size(), 1u);
}

TEST_F(UiDrawTest, ANineSliceSpriteKeepsItsCorners) {
  Engine::Sprite panel;
  panel.pixelSize = {16, 16};
  panel.border = {4, 4, 4, 4};
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& o = UiTest::MakeElement(canvas, "Panel", 100, 100, 400, 200);
  auto& image = *o.GetComponent<Engine::UiImage>();
  image.SetSprite(&panel);
  image.BorderScale = 5;  // corners 20 layout units

  const DrawList list = Collect();
  // The borders cut the image into a 3 x 3 grid, one quad per cell.
  ASSERT_EQ(list.Size(), 9u);
  const auto& topLeft = list.Quads()[0];
  EXPECT_EQ(topLeft.corners[0], (Vector2{100, 100}));
  EXPECT_EQ(topLeft.corners[2], (Vector2{120, 120}));
  // The border is 4 of the sprite's 16 pixels, so the corner's texture ends at 0.25 however large
  // it is drawn.
  EXPECT_FLOAT_EQ(topLeft.uvs[2].x, 0.25f);
  // Index 4 is the middle of the grid. The panel ends at (500, 300), and taking off the 20 unit
  // corners gives (480, 280).
  const auto& middle = list.Quads()[4];
  EXPECT_EQ(middle.corners[0], (Vector2{120, 120}));
  EXPECT_EQ(middle.corners[2], (Vector2{480, 280}));
}

TEST_F(UiDrawTest, AScrollAreaCutsWhatReachesOutOfItsView) {
  SceneObject& canvas = UiTest::MakeCanvas();
  // The view is made without an image, so it adds no quad of its own to the count.
  SceneObject& view = UiTest::MakeElement(canvas, "View", 0, 100, 1080, 500, false);
  view.AddComponent<Engine::ScrollArea>();
  UiTest::MakeElement(view, "Half", 0, 400, 200, 200);  // layout y 500..700: half inside
  UiTest::MakeElement(view, "Out", 0, 600, 200, 200);   // layout y 700..900: outside
  const DrawList list = Collect();
  ASSERT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.Quads()[0].corners[0], (Vector2{0, 500}));
  EXPECT_EQ(list.Quads()[0].corners[2], (Vector2{200, 600}));
  // The view ends at y 600, which keeps 100 of the element's 200 units; the texture must stop at
  // half as well.
  EXPECT_FLOAT_EQ(list.Quads()[0].uvs[2].y, 0.5f);
}

TEST_F(UiDrawTest, AScrollAreaCutsTheGlyphsOfATextItHalfShowsWithTheirTextureRows) {
  std::string error;
  // The path is relative, so the test has to run from the directory that holds assets. The text is
  // handed a raw pointer, and the font stays owned here until the test ends.
  std::unique_ptr<Engine::Font> font = Engine::Font::LoadFile("assets/fonts/game.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& view = UiTest::MakeElement(canvas, "View", 0, 100, 1080, 500, false);
  view.AddComponent<Engine::ScrollArea>();
  // Layout y 560..660 around the view's bottom edge at 600.
  SceneObject& o = UiTest::MakeElement(view, "Caption", 0, 460, 1080, 100, false);
  o.AddComponent<Engine::UiText>("HI", 80.0f).SetFont(font.get());
  const DrawList list = Collect();
  ASSERT_EQ(list.Size(), 2u);
  for (const auto& q : list.Quads()) {
    // Finds the highest and lowest corner without relying on corner order. The comparisons come
    // after the min and max updates, so a corner that sets a new extreme also supplies its texture
    // row.
    float top = q.corners[0].y;
    float bottom = q.corners[0].y;
    float vTop = q.uvs[0].y;
    float vBottom = q.uvs[0].y;
    for (std::size_t i = 0; i < q.corners.size(); ++i) {
      top = std::min(top, q.corners[i].y);
      bottom = std::max(bottom, q.corners[i].y);
      if (q.corners[i].y == top) vTop = q.uvs[i].y;
      if (q.corners[i].y == bottom) vBottom = q.uvs[i].y;
    }
    EXPECT_FLOAT_EQ(bottom, 600.0f) << "cut at the view's edge";
    EXPECT_LT(top, 600.0f);
    EXPECT_GT(vBottom, vTop) << "the texture is cut with it, not squeezed";
  }
}

TEST_F(UiDrawTest, AWindowFillingImageReachesTheWindowsEdgesAndOthersKeepToTheArea) {
  const Engine::Vector2Int saved = Engine::Screen::WindowSize();
  Engine::Screen::SetWindowSize({1280, 720});  // the 9:16 area is 405 x 720 in the middle
  SceneObject& canvas = UiTest::MakeCanvas();
  Engine::Sprite flat;
  auto& dim = *UiTest::MakeElement(canvas, "Dim", 0, 0, 1080, 1920).GetComponent<Engine::UiImage>();
  dim.SetSprite(&flat);
  dim.FillsWindow = true;
  UiTest::MakeElement(canvas, "Button", 0, 0, 100, 100)
      .GetComponent<Engine::UiImage>()
      ->SetSprite(&flat);
  const DrawList list = Collect();
  // The window size outlives this test, so it is restored before the first ASSERT, which would
  // leave the function early on failure.
  Engine::Screen::SetWindowSize(saved);

  ASSERT_EQ(list.Size(), 2u);
  // The window has (1280 - 405) / 2 = 437.5 pixels on each side of the area. At 1080 / 405 layout
  // units per pixel, the left edge lies near -1166.7.
  const float left = -437.5f * 1080.0f / 405.0f;
  EXPECT_NEAR(list.Quads()[0].corners[0].x, left, 0.01f);
  EXPECT_NEAR(list.Quads()[0].corners[2].x, 1080.0f - left, 0.01f);
  EXPECT_NEAR(list.Quads()[0].corners[2].y, 1920.0f, 0.01f);
  EXPECT_TRUE(list.Quads()[0].unclipped);
  EXPECT_FALSE(list.Quads()[1].unclipped);
  // Both images share one sprite, so the differing unclipped flag is what must keep them in
  // separate batches.
  EXPECT_EQ(list.Batches().size(), 2u) << "the renderer cuts the one and not the other";
}

TEST_F(UiDrawTest, TextDrawsOneQuadPerVisibleCharacterAndTheAnimatorFadesSingleOnes) {
  std::string error;
  std::unique_ptr<Engine::Font> font = Engine::Font::LoadFile("assets/fonts/game.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& o = UiTest::MakeElement(canvas, "Caption", 0, 0, 1080, 200, false);
  auto& text = o.AddComponent<Engine::UiText>("STAGE 3", 80.0f);
  text.SetFont(font.get());
  EXPECT_EQ(text.CharacterCount(), 7);
  // The space counts as a character but draws nothing, so seven characters give six quads. Hiding
  // the S at index 0 leaves five.
  EXPECT_EQ(Collect().Size(), 6u);
  text.Animator().SetCharAlpha(0, 0.0f);
  EXPECT_EQ(Collect().Size(), 5u);
  const DrawList list = Collect();
  for (const auto& q : list.Quads()) {
    EXPECT_GE(q.corners[0].y, 0.0f);
    EXPECT_LE(q.corners[2].y, 200.0f);
  }
}

TEST_F(UiDrawTest, TweenShortcutsMoveFadeAndScaleElements) {
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& o = UiTest::MakeElement(canvas, "Panel", 0, 0, 100, 100);
  auto& rect = *o.GetComponent<Engine::RectTransform>();
  auto& group = o.AddComponent<Engine::GroupFader>();
  Engine::Tweens::AnchorPos(rect, {50, -60}, 0.2f).SetEase(Engine::Ease::Linear);
  Engine::Tweens::Fade(group, 0.0f, 0.2f).SetEase(Engine::Ease::Linear);
  // A duration of zero has to end at the target too, and only x may change: the scale finishes as
  // (0, 1).
  Engine::Tweens::RectScaleX(rect, 0.0f, 0.0f);
  // Three frames must be enough for the 0.2 tweens to finish, because the exact end values are
  // compared.
  runtime.RunFrames(3);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{50, -60}));
  EXPECT_EQ(group.Alpha, 0.0f);
  EXPECT_EQ(rect.Scale(), (Vector2{0, 1}));
}

}  // namespace
