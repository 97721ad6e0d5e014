#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/internal/DrawList.h"
#include "engine/text/Font.h"
#include "engine/text/TextAnimator.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using Engine::Font;
using Engine::TextAlignX;
using Engine::TextAlignY;
using Engine::TextLayout;
using Engine::TextStyle;

// The game's font, from the build tree the tests run in.
Font* GameFont() {
  // The initialiser runs on the first call and never again, so the font is read once for the whole
  // run. The path is relative and depends on the directory the tests are started from.
  static std::unique_ptr<Font> font = [] {
    std::string error;
    auto f = Font::LoadFile("assets/fonts/game.ttf", &error);
    EXPECT_TRUE(f) << error;
    return f;
  }();
  return font.get();
}

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() : font(*GameFont()) {}
  Font& font;
};

TEST_F(TextLayoutTest, WidthIsTheSumOfAdvancesAndUtf8CountsCodePoints) {
  const float a = font.GetGlyph(U'A').advance * 100.0f;
  EXPECT_GT(a, 0.0f);
  // Three letters have two gaps between them: the advance counts three times, the kerning twice.
  EXPECT_NEAR(TextLayout::MeasureWidth(font, "AAA", 100.0f),
              3 * a + 2 * font.Kerning('A', 'A') * 100, 1e-3f);
  const auto layout = TextLayout::Layout(font, "あA", {100.0f});
  ASSERT_EQ(layout.chars.size(), 2u);
  EXPECT_EQ(layout.chars[0].codepoint, U'\u3042');
  EXPECT_TRUE(layout.chars[0].visible);
  EXPECT_NEAR(layout.size.x,
              (font.GetGlyph(U'\u3042').advance + font.GetGlyph(U'A').advance) * 100.0f +
                  font.Kerning(U'\u3042', U'A') * 100.0f,
              1e-3f);
}

// Both fractions run from 0 to 1. With 300 units free, 0.5 starts the block 150 units in.
struct AlignCase {
  TextAlignX x;
  TextAlignY y;
  float left;  // where the line starts, as a fraction of the free width
  float top;   // where the block starts, as a fraction of the free height
};

class TextAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInTheBox) {
  const AlignCase c = GetParam();
  TextStyle style{50.0f, c.x, c.y};
  const Engine::Vector2 box{600, 300};
  const auto layout = TextLayout::Layout(font, "Hi", style, box);
  const float width = layout.size.x;
  const float height = layout.size.y;
  // The first pen position is the line's left edge; the baseline sits one ascent below the top.
  const float penLeft = layout.chars[0].min.x - font.GetGlyph('H').boxMin.x * 50.0f;
  // Glyph boxes are relative to the pen on the baseline, for a text size of 1. Taking the scaled
  // box edge away from the placed edge therefore gives the baseline back.
  const float baseline = layout.chars[0].max.y - font.GetGlyph('H').boxMax.y * 50.0f;
  // If the text were 100 wide, 500 of the 600 units would be free, and a centred line would start
  // at 250.
  EXPECT_NEAR(penLeft, (box.x - width) * c.left, 1e-3f);
  EXPECT_NEAR(baseline - font.Ascent() * 50.0f, (box.y - height) * c.top, 1e-3f);
}

// The last row uses different fractions for the two axes, so mixing up x and y would show.
INSTANTIATE_TEST_SUITE_P(
    Table, TextAlignment,
    ::testing::Values(AlignCase{TextAlignX::Left, TextAlignY::Top, 0, 0},
                      AlignCase{TextAlignX::Center, TextAlignY::Middle, 0.5f, 0.5f},
                      AlignCase{TextAlignX::Right, TextAlignY::Bottom, 1, 1},
                      AlignCase{TextAlignX::Center, TextAlignY::Top, 0.5f, 0}));

TEST_F(TextLayoutTest, ZeroBoxAlignsAboutItsOrigin) {
  const auto layout =
      TextLayout::Layout(font, "ABC", {40.0f, TextAlignX::Center, TextAlignY::Middle});
  // Without a box the free width is 0 - width, and half of that is the expected start: text 80
  // wide begins at -40.
  const float left = layout.chars[0].min.x - font.GetGlyph('A').boxMin.x * 40.0f;
  EXPECT_NEAR(left, -layout.size.x / 2, 1e-3f);
}

TEST_F(TextLayoutTest, LineBreaksStackLinesAndTrailingSpacesDoNotShiftCentring) {
  TextStyle style{40.0f, TextAlignX::Center};
  const auto layout = TextLayout::Layout(font, "AB  \nAB", style, {400, 0});
  ASSERT_EQ(layout.lineCount, 2);
  // A and B are 0 and 1, the spaces 2 and 3, the break 4, and the second line's letters 5 and 6.
  EXPECT_EQ(layout.chars.size(), 7u);  // spaces and the line break are characters too
  EXPECT_FALSE(layout.chars[2].visible);
  EXPECT_FALSE(layout.chars[4].visible);
  EXPECT_EQ(layout.chars[5].line, 1);
  // Were the trailing spaces part of the line's width, the first line would start further left
  // than the second by half their width.
  EXPECT_NEAR(layout.chars[0].min.x, layout.chars[5].min.x, 1e-3f);
  EXPECT_NEAR(layout.chars[5].min.y - layout.chars[0].min.y, font.LineAdvance() * 40.0f, 1e-3f);
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesAndInsideWordsTooLongForTheBox) {
  TextStyle style{40.0f};
  style.Wrap = true;
  const float word = TextLayout::MeasureWidth(font, "AAAA", 40.0f);
  const auto layout = TextLayout::Layout(font, "AAAA AAAA", style, {word * 1.5f, 0});
  ASSERT_EQ(layout.lineCount, 2);
  EXPECT_EQ(layout.chars[4].line, 0);  // the space stays at the end of the first line
  EXPECT_EQ(layout.chars[5].line, 1);
  // Two of the four letters fit into 0.6 of the word but three do not, and there is no space to
  // break at, so the word itself is split.
  const auto narrow = TextLayout::Layout(font, "AAAA", style, {word * 0.6f, 0});
  EXPECT_EQ(narrow.lineCount, 2);
  // Empty text has no lines at all, rather than one empty line.
  EXPECT_EQ(TextLayout::Layout(font, "", style, {100, 0}).lineCount, 0);
}

TEST_F(TextLayoutTest, ShrinkToFitSetsATooWideTextJustSmallEnoughAndLeavesOneThatFits) {
  TextStyle style{40.0f};
  style.ShrinkToFit = true;
  const float width = TextLayout::MeasureWidth(font, "GAME OVER", 40.0f);
  const auto narrow = TextLayout::Layout(font, "GAME OVER\nGO", style, {width * 0.5f, 0});
  EXPECT_NEAR(narrow.size.x, width * 0.5f, 0.5f) << "the widest line fills the box";
  const auto wide = TextLayout::Layout(font, "GAME OVER", style, {width * 2.0f, 0});
  EXPECT_NEAR(wide.size.x, width, 1e-3f);
}

// The lines of a wrapped layout as text.
std::vector<std::string> Lines(const Engine::TextLayoutResult& layout) {
  std::vector<std::string> lines(static_cast<std::size_t>(layout.lineCount));
  for (const auto& c : layout.chars)
    lines[static_cast<std::size_t>(c.line)] += Engine::Utf8::Encode(c.codepoint);
  return lines;
}

struct JapaneseWrapCase {
  const char* text;
  int widthInCharacters;
  std::vector<std::string> lines;
};

class JapaneseWrap : public TextLayoutTest,
                     public ::testing::WithParamInterface<JapaneseWrapCase> {};

TEST_P(JapaneseWrap, BreaksBetweenCharactersKeepingPunctuationOffTheWrongEnd) {
  const JapaneseWrapCase& c = GetParam();
  TextStyle style{40.0f};
  style.Wrap = true;
  const float cell = TextLayout::MeasureWidth(font, "\u3042", 40.0f);
  const auto layout = TextLayout::Layout(
      font, c.text, style, {cell * static_cast<float>(c.widthInCharacters) + 0.01f, 0});
  EXPECT_EQ(Lines(layout), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JapaneseWrap,
    ::testing::Values(
        // No spaces: any two characters may part.
        JapaneseWrapCase{"あいうえおかきくけこ", 4, {"あいうえ", "おかきく", "けこ"}},
        // A stop never starts a line: the character before it comes along.
        JapaneseWrapCase{"あいう。えお", 3, {"あい", "う。え", "お"}},
        // An opening bracket never ends one, a closing one never starts one.
        JapaneseWrapCase{"あ「いう」え", 2, {"あ", "「い", "う」", "え"}},
        // Small kana and the long-vowel mark stay with the character before them.
        JapaneseWrapCase{"ステージ", 2, {"ス", "テー", "ジ"}},
        // A Latin word in Japanese text still breaks at its space, never inside.
        JapaneseWrapCase{"手数 1234", 4, {"手数 ", "1234"}}));

TEST_F(TextLayoutTest, AnimatorScalesAboutTheCentreOffsetsUpAndColoursOneCharacter) {
  const auto layout = TextLayout::Layout(font, "AB", {50.0f});
  // The callback's white differs from the blue given to AppendQuads, so the check on the first
  // quad shows which of the two an untouched character gets.
  Engine::TextAnimator animator([] { return Engine::Color::White(); });
  animator.SetCharacterCount(2);
  animator.SetCharScale(0, {1, 0});
  animator.SetCharOffset(1, {0, 40});
  animator.SetCharColor(1, {1, 0, 0, 1});
  Engine::DrawList list;
  TextLayout::AppendQuads(layout, &animator, {0, 0, 1, 1}, {}, list);
  ASSERT_EQ(list.Size(), 2u);
  const auto& flat = list.Quads()[0];
  const float centreY = layout.chars[0].Center().y;
  // A y scale of 0 puts the corners on the line that the scaling is centred on. Scaling about the
  // baseline or the top edge would miss centreY.
  EXPECT_NEAR(flat.corners[0].y, centreY, 1e-3f);
  EXPECT_NEAR(flat.corners[2].y, centreY, 1e-3f);
  EXPECT_EQ(flat.color, (Engine::Color{0, 0, 1, 1}));  // untouched: the text's colour
  const auto& raised = list.Quads()[1];
  EXPECT_NEAR(raised.corners[0].y, layout.chars[1].min.y - 40.0f, 1e-3f);  // up is -y in layout
  EXPECT_EQ(raised.color, (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(raised.texture, font.AtlasTexture());
}

TEST_F(TextLayoutTest, TransparentCharactersAndSpacesMakeNoQuads) {
  const auto layout = TextLayout::Layout(font, "A B", {50.0f});
  Engine::TextAnimator animator;
  // The space takes up an index as well, so three are needed for two letters.
  animator.SetCharacterCount(3);
  animator.SetCharAlpha(0, 0.0f);
  Engine::DrawList list;
  TextLayout::AppendQuads(layout, &animator, Engine::Color::White(), {}, list);
  // B is left: A has an alpha of 0 and the space is not visible.
  EXPECT_EQ(list.Size(), 1u);
  list.Clear();
  TextLayout::AppendQuads(layout, nullptr, Engine::Color::White(), {}, list, nullptr, {1, 1, 1, 0});
  EXPECT_TRUE(list.Empty());  // a group faded out
}

// Ink under the atlas box of a glyph, or of a character laid out, in the atlas as last flushed.
template <class Box>
int InkUnder(const Font& font, const Box& g) {
  const auto& atlas = Engine::Texture::Get(font.AtlasTexture())->Image();
  int inked = 0;
  for (int y = static_cast<int>(g.uvMin.y * atlas.Height);
       y < static_cast<int>(g.uvMax.y * atlas.Height); ++y)
    for (int x = static_cast<int>(g.uvMin.x * atlas.Width);
         x < static_cast<int>(g.uvMax.x * atlas.Width); ++x)
      inked += atlas.At(x, y)[3] > 128;
  return inked;
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedIntoTheAtlasWithoutAWindow) {
  const auto layout = TextLayout::Layout(font, "W", {50.0f});
  EXPECT_GT(InkUnder(font, layout.chars[0]), 50);
}

TEST_F(TextLayoutTest, AFullAtlasGrowsAndTheGlyphsInItKeepTheirInk) {
  std::string error;
  auto fresh = Font::LoadFile("assets/fonts/game.ttf", &error);
  ASSERT_TRUE(fresh) << error;
  fresh->GetGlyph(U'W');
  const auto firstSize = Engine::Texture::Get(fresh->AtlasTexture())->Size();
  // Wide at first: a screen's glyphs fit in half a square.
  EXPECT_EQ(firstSize.x, firstSize.y * 2);
  const int ink = InkUnder(*fresh, fresh->GetGlyph(U'W'));
  ASSERT_GT(ink, 50);
  // Hiragana until the atlas has had to make room once, then again: square first (never larger
  // than a square start would have grown to), then twice as large each way.
  const Engine::Vector2Int grownSizes[] = {{firstSize.x, firstSize.x},
                                           {firstSize.x * 2, firstSize.x * 2}};
  char32_t codepoint = 0x3041;
  for (unsigned generation = 1; generation <= 2; ++generation) {
    while (fresh->Generation() < generation && codepoint < 0x3097) fresh->GetGlyph(codepoint++);
    ASSERT_EQ(fresh->Generation(), generation);
    EXPECT_EQ(Engine::Texture::Get(fresh->AtlasTexture())->Size(), grownSizes[generation - 1])
        << "growth " << generation;
    EXPECT_EQ(InkUnder(*fresh, fresh->GetGlyph(U'W')), ink) << "the old glyph stayed put";
    EXPECT_GT(InkUnder(*fresh, fresh->GetGlyph(codepoint - 1)), 50) << "the new one went in";
  }
}

}  // namespace
