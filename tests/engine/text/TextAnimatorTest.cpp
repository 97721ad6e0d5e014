/*
 * Checks the per-character state behind text effects, first on a bare TextAnimator and then
 * through TextRenderer, which keeps its animator's character count in step with its text. The
 * renderer tests set up a Runtime on a headless platform before creating objects. The last one
 * submits quads to draw lists and compares their corners in world space.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/internal/DrawList.h"
#include "engine/text/Font.h"
#include "engine/text/TextAnimator.h"
#include "engine/text/TextRenderer.h"

namespace {

using Engine::Color;
using Engine::TextAnimator;

TEST(TextAnimator, UntouchedCharactersFollowTheTextColourUntilGivenTheirOwn) {
  Color text{0.2f, 0.4f, 0.6f, 1.0f};
  // The colour is read through a callback, so a later change to the variable shows in every
  // character that has no state of its own.
  TextAnimator animator([&text] { return text; });
  animator.SetCharacterCount(3);
  text.a = 0.0f;  // the whole text faded out
  EXPECT_EQ(animator.GetCharAlpha(1), 0.0f);
  // An own alpha replaces the text's alpha instead of multiplying with it: the text is at 0, yet
  // the character reads 1 and keeps the text's red, green and blue.
  animator.SetCharAlpha(1, 1.0f);
  EXPECT_EQ(animator.GetCharColor(1), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(animator.GetCharAlpha(0), 0.0f);
  animator.Reset();
  EXPECT_EQ(animator.GetCharAlpha(1), 0.0f);
}

TEST(TextAnimator, OutOfRangeIndicesReadUntouchedAndIgnoreWrites) {
  TextAnimator animator;
  animator.SetCharacterCount(1);
  // With one character, 5 and -1 are both outside. Such writes neither grow the animator nor fail,
  // and reads give the neutral scale 1 and offset 0.
  animator.SetCharScale(5, {3, 3});
  animator.SetCharOffset(-1, {3, 3});
  EXPECT_EQ(animator.GetCharScale(5), (Engine::Vector2{1, 1}));
  EXPECT_EQ(animator.GetCharOffset(-1), (Engine::Vector2{0, 0}));
  EXPECT_EQ(animator.CharacterCount(), 1);
}

TEST(TextRenderer, CharacterCountFollowsTheTextKeepingStatesThatRemain) {
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  auto& text = Engine::CreateObject("t").AddComponent<Engine::TextRenderer>();
  text.SetText("CLEAR!");
  EXPECT_EQ(text.Animator().CharacterCount(), 6);
  text.Animator().SetCharScale(1, {1, 0});
  // Four code points, although they take twelve bytes in UTF-8. Character 1 exists before and
  // after the change, so its scale survives.
  text.SetText("ステージ");
  EXPECT_EQ(text.Animator().CharacterCount(), 4);
  EXPECT_EQ(text.Animator().GetCharScale(1), (Engine::Vector2{1, 0}));
  text.SetText("");
  EXPECT_EQ(text.Animator().CharacterCount(), 0);
}

TEST(TextRenderer, WorldTextIsCentredOnItsObjectAndScaledWithIt) {
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  std::string error;
  auto font = Engine::Font::LoadFile("assets/fonts/game.ttf", &error);
  ASSERT_TRUE(font) << error;
  auto& object = Engine::CreateObject("t");
  object.GetTransform().SetPosition({10, 20, 0});
  auto& text = object.AddComponent<Engine::TextRenderer>();
  text.SetFont(font.get());
  text.SetText("HH");
  text.SetSize(1.0f);
  Engine::DrawList plain;
  text.Submit(plain);
  object.GetTransform().SetLocalScale({2, 2, 1});
  Engine::DrawList scaled;
  text.Submit(scaled);
  ASSERT_EQ(plain.Size(), 2u);
  // Centre alignment about the position: the two glyphs sit symmetrically left and right of it.
  const float left = plain.Quads()[0].corners[0].x;
  const float right = plain.Quads()[1].corners[2].x;
  EXPECT_NEAR((left + right) / 2, 10.0f, 0.05f);
  // World y points up: a glyph's layout top (corner 0) lands above its layout bottom (corner 3).
  EXPECT_GT(plain.Quads()[0].corners[0].y, plain.Quads()[0].corners[3].y);
  // Distances from the centre at x = 10 must double with the scale: a right edge at 10.7 would
  // move to 11.4.
  EXPECT_NEAR(scaled.Quads()[1].corners[2].x - 10.0f, 2 * (right - 10.0f), 1e-3f);
}

}  // namespace
