/*
 * Turns UTF-8 text into positioned glyph quads. Layout first shrinks the size if asked, then
 * breaks the code points into lines, and finally walks each line twice: once for pen positions and
 * width, once to place the aligned characters. Every code point keeps its index in the result,
 * spaces and line breaks included, and AppendQuads relies on this to find each character's
 * animator state. Positions are y down until AppendQuads hands them to the draw list with the
 * caller's transform.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/render/internal/DrawList.h"
#include "engine/text/Font.h"
#include "engine/text/TextAnimator.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Japanese (and Chinese) text has no spaces: a line may break between any two of its characters.
bool IsCjk(char32_t c) {
  // Covers kana, ideographs and full-width forms. Hangul syllables lie outside these ranges, so
  // Korean text breaks at spaces.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing brackets, stops, small kana and the long-vowel mark never start a line...
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view CLOSING =
      U"\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF01\uFF1F\u300D\u300F\uFF09\u3011\u3009"
      U"\u300B\u3015\u30FC\u301C\u2026\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
      U"\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
      U"\u309D\u309E\u30FD\u30FE\u3005!?,.:;)]}%";
  return CLOSING.find(c) != std::u32string_view::npos;
}

// ...and opening brackets never end one.
bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view OPENING = U"\u300C\u300E\uFF08\u3010\u3008\u300A\u3014([{";
  return OPENING.find(c) != std::u32string_view::npos;
}

// Whether a line may break between `before` and `after` without a space between them.
bool MayBreakBetween(char32_t before, char32_t after) {
  // One such character on either side is enough, so a break may fall between a Latin letter and a
  // kanji. Refusing a break before a space keeps the space at the end of its line.
  return (IsCjk(before) || IsCjk(after)) && !IsSpace(after) && !NoLineStart(after) &&
         !NoLineEnd(before);
}

// Advance of `c` after `previous` on the same line (0 for none), text units.
float Step(Font& font, char32_t previous, char32_t c, const TextStyle& style) {
  // CharacterSpacing is already in text units, so unlike the advance and kerning it is not
  // multiplied by the size.
  float step = font.GetGlyph(c).advance * style.Size + style.CharacterSpacing;
  if (previous) step += font.Kerning(previous, c) * style.Size;
  return step;
}

// Assigns every code point to a line; returns the index of each line's first character.
std::vector<std::size_t> BreakLines(Font& font, const std::vector<char32_t>& text,
                                    const TextStyle& style, float width) {
  // There is at least one line even for empty text, and a final '\n' opens an empty last line:
  // "a\n" gives starts 0 and 2.
  std::vector<std::size_t> starts{0};
  const bool wrap = style.Wrap && width > 0.0f;
  float pen = 0.0f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == '\n') {
      starts.push_back(i + 1);
      pen = 0.0f;
      previous = 0;
      continue;
    }
    const float step = Step(font, previous, c, style);
    const std::size_t lineStart = starts.back();
    // Spaces never cause a wrap and may hang past the edge. A line's first character is always
    // accepted, so one wider than the box gets a line instead of an endless search for room.
    if (wrap && !IsSpace(c) && i > lineStart && pen + step > width) {
      // Break after the last space of the line or between the last two characters that allow
      // it, else before this character in a long word.
      std::size_t breakAt = i;
      // Stopping above lineStart means each new line starts later than the one before.
      for (std::size_t k = i; k > lineStart; --k)
        if (IsSpace(text[k - 1]) || MayBreakBetween(text[k - 1], text[k])) {
          breakAt = k;
          break;
        }
      starts.push_back(breakAt);
      pen = 0.0f;
      previous = 0;
      // Characters carried to the new line are measured again from its start. With advances of 3
      // and a width of 10, "a bcd" overflows at 'c' (9 + 3), breaks before 'b', and the pen
      // restarts at 3.
      for (std::size_t k = breakAt; k < i; ++k) {
        pen += Step(font, previous, text[k], style);
        previous = text[k];
      }
    }
    // Computed afresh, since after a break `previous` may differ and the old kerning no longer
    // applies.
    pen += Step(font, previous, c, style);
    previous = c;
  }
  return starts;
}

// The style with its size brought down until the widest line fits `width`.
TextStyle Fitted(Font& font, std::string_view utf8, const TextStyle& style, float width) {
  if (!style.ShrinkToFit || style.Wrap || width <= 0.0f) return style;
  float widest = 0.0f;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    // Without another '\n', find gives npos and min turns it into the end of the text; `start`
    // then passes the size and the loop ends.
    const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
    widest = std::max(widest, TextLayout::MeasureWidth(font, utf8.substr(start, end - start),
                                                       style.Size, style.CharacterSpacing));
    start = end + 1;
  }
  if (widest <= width) return style;
  TextStyle fitted = style;
  // A widest line of 200 in a box of 100 takes size 64 down to 32.
  fitted.Size = style.Size * width / widest;
  return fitted;
}

}  // namespace

TextLayoutResult TextLayout::Layout(Font& font, std::string_view utf8, const TextStyle& given,
                                    Vector2 boxSize) {
  const TextStyle style = Fitted(font, utf8, given, boxSize.x);
  const std::vector<char32_t> text = Utf8::Decode(utf8);
  TextLayoutResult result;
  // Fetching glyphs can change the atlas, leaving coordinates taken earlier in the pass out of
  // date. A changed generation therefore repeats the whole layout, texture included, but only
  // once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::uint32_t generation = font.Generation();
    result = TextLayoutResult{};
    result.texture = font.AtlasTexture();
    const std::vector<std::size_t> starts = BreakLines(font, text, style, boxSize.x);
    const float size = style.Size;
    const float lineAdvance = font.LineAdvance() * size * style.LineSpacing;
    const int lines = static_cast<int>(starts.size());
    // One advance between neighbouring lines plus a single ascent-to-descent span. With size 10,
    // advance 1.2, ascent 0.8 and descent -0.2, three lines take 2 * 12 + 10 = 34. A block taller
    // than the box gets a negative `top` when centred or set to the bottom.
    const float blockHeight =
        static_cast<float>(lines - 1) * lineAdvance + (font.Ascent() - font.Descent()) * size;
    float top = 0.0f;
    if (style.AlignY == TextAlignY::Middle) top = (boxSize.y - blockHeight) * 0.5f;
    if (style.AlignY == TextAlignY::Bottom) top = boxSize.y - blockHeight;

    result.chars.resize(text.size());
    float widest = 0.0f;
    for (int line = 0; line < lines; ++line) {
      const std::size_t begin = starts[static_cast<std::size_t>(line)];
      const std::size_t end =
          line + 1 < lines ? starts[static_cast<std::size_t>(line) + 1] : text.size();
      const float baseline = top + static_cast<float>(line) * lineAdvance + font.Ascent() * size;
      // Pen positions first; trailing spaces do not count towards the width that is aligned.
      std::vector<float> pens;
      float pen = 0.0f;
      float width = 0.0f;
      char32_t previous = 0;
      for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = text[i];
        if (c == '\n') {
          // The line break needs an entry too, so that pens[i - begin] stays matched to its
          // character.
          pens.push_back(pen);
          continue;
        }
        if (previous) pen += font.Kerning(previous, c) * size;
        pens.push_back(pen);
        pen += font.GetGlyph(c).advance * size + style.CharacterSpacing;
        if (!IsSpace(c)) width = pen;
        previous = c;
      }
      widest = std::max(widest, width);
      float left = 0.0f;
      if (style.AlignX == TextAlignX::Center) left = (boxSize.x - width) * 0.5f;
      if (style.AlignX == TextAlignX::Right) left = boxSize.x - width;
      for (std::size_t i = begin; i < end; ++i) {
        LaidOutChar& out = result.chars[i];
        out.codepoint = text[i];
        out.line = line;
        const float x = left + pens[i - begin];
        // Characters that draw nothing keep this zero-sized box at their pen position on the
        // baseline.
        out.min = out.max = {x, baseline};
        if (text[i] == '\n') continue;
        const Font::Glyph glyph = font.GetGlyph(text[i]);
        if (!glyph.visible) continue;
        out.visible = true;
        out.min = {x + glyph.boxMin.x * size, baseline + glyph.boxMin.y * size};
        out.max = {x + glyph.boxMax.x * size, baseline + glyph.boxMax.y * size};
        out.uvMin = glyph.uvMin;
        out.uvMax = glyph.uvMax;
      }
    }
    // BreakLines gives empty text one line, but it is reported as no size and no lines.
    result.size = {widest, text.empty() ? 0.0f : blockHeight};
    result.lineCount = text.empty() ? 0 : lines;
    result.generation = font.Generation();
    if (result.generation == generation) break;
  }
  return result;
}

// Treats the text as one line and does not split at '\n'; Fitted cuts it into lines first.
float TextLayout::MeasureWidth(Font& font, std::string_view utf8, float size,
                               float characterSpacing) {
  float pen = 0.0f;
  char32_t previous = 0;
  for (char32_t c : Utf8::Decode(utf8)) {
    if (previous) pen += font.Kerning(previous, c) * size;
    pen += font.GetGlyph(c).advance * size + characterSpacing;
    previous = c;
  }
  return pen;
}

void TextLayout::AppendQuads(const TextLayoutResult& layout, const TextAnimator* animator,
                             Color color, const QuadTransform& place, DrawList& out,
                             const Material* material, Color multiply) {
  for (std::size_t i = 0; i < layout.chars.size(); ++i) {
    const LaidOutChar& ch = layout.chars[i];
    if (!ch.visible) continue;
    const int index = static_cast<int>(i);
    Color c = color;
    Vector2 min = ch.min;
    Vector2 max = ch.max;
    if (animator) {
      const TextAnimator::CharState& state = animator->State(index);
      if (state.hasColor) c = state.color;
      const Vector2 centre = ch.Center();
      // Offsets point up; the layout's y points down.
      const Vector2 shift{state.offset.x, -state.offset.y};
      // Scaling comes before the shift, so the offset is not scaled: x from 10 to 20 with scale 2
      // and offset 5 becomes 5 to 25, then 10 to 30.
      min = centre +
            Vector2{(min.x - centre.x) * state.scale.x, (min.y - centre.y) * state.scale.y} + shift;
      max = centre +
            Vector2{(max.x - centre.x) * state.scale.x, (max.y - centre.y) * state.scale.y} + shift;
    }
    // Applied after the animator's colour, so a tint or group alpha also reaches characters with
    // their own colour, and a zero alpha from either side skips the quad.
    c = {c.r * multiply.r, c.g * multiply.g, c.b * multiply.b, c.a * multiply.a};
    if (c.a <= 0.0f) continue;
    out.AddMapped(place, min, max, ch.uvMin, ch.uvMax, c, layout.texture, material);
  }
}

}  // namespace Engine
