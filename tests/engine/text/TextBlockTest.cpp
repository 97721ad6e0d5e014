/*
 * Checks that a TextBlock's layout follows each change of text, alignment, size and box, and that
 * its animator stays matched to the text. Layout takes the box to fill, and LaidOutBox reports the
 * one last used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextBlock.h"

namespace {

using Engine::Color;
using Engine::Font;
using Engine::TextAlignX;
using Engine::TextAlignY;
using Engine::TextBlock;
using Engine::Vector2;

TEST(TextBlockTest, EveryChangeItKeepsTrackOfIsSeenInTheNextLayout) {
  std::string error;
  const std::unique_ptr<Font> font = Font::LoadFile("assets/fonts/game.ttf", &error);
  ASSERT_TRUE(font) << error;
  TextBlock block({10.0f, TextAlignX::Left, TextAlignY::Top}, [] { return Color::White(); });
  block.SetFont(font.get());
  block.SetText("ab");
  EXPECT_EQ(block.Animator().CharacterCount(), 2);
  const float leftX = block.Layout({100, 20}).chars[0].min.x;
  EXPECT_EQ(block.LaidOutBox(), (Vector2{100, 20}));

  block.SetAlignment(TextAlignX::Right, TextAlignY::Top);
  const float rightX = block.Layout({100, 20}).chars[0].min.x;
  // The shift equals the free width, 100 minus the text's width, so it exceeds 50 as long as two
  // letters at size 10 fill less than half the box.
  EXPECT_GT(rightX, leftX + 50.0f);

  // A wider box moves right-aligned text along with its right edge.
  EXPECT_NEAR(block.Layout({200, 20}).chars[0].min.x, rightX + 100.0f, 1e-3f);
  EXPECT_EQ(block.LaidOutBox(), (Vector2{200, 20}));

  // The box stays the same from here on, so only the new size can account for the doubled width.
  const float width = block.Layout({200, 20}).size.x;
  block.SetSize(20.0f);
  EXPECT_NEAR(block.Layout({200, 20}).size.x, width * 2.0f, 1e-3f);

  block.SetText("abc");
  EXPECT_EQ(block.Animator().CharacterCount(), 3);
  EXPECT_EQ(block.Layout({200, 20}).chars.size(), 3u);
}

TEST(TextBlockTest, TheAnimatorKeepsTheStatesOfCharactersThatRemainAndReadsTheOwnersColour) {
  Color owner{0.5f, 0.25f, 1.0f, 1.0f};
  TextBlock block({10.0f, TextAlignX::Left, TextAlignY::Top}, [&owner] { return owner; });
  block.SetText("abc");
  block.Animator().SetCharScale(0, {2, 2});
  block.SetText("ab");
  EXPECT_EQ(block.Animator().GetCharScale(0), (Vector2{2, 2}));
  // Character 1 has no colour of its own and reads the owner's new alpha without the block being
  // told.
  owner.a = 0.5f;
  EXPECT_FLOAT_EQ(block.Animator().GetCharColor(1).a, 0.5f);
}

}  // namespace
