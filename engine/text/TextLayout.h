#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class DrawList;
class Font;
class Material;
class TextAnimator;
struct QuadTransform;

/// Where each line sits across the box.
enum class TextAlignX { Left, Center, Right };
/// Where the block of lines sits down the box.
enum class TextAlignY { Top, Middle, Bottom };

/// How a text is set. `Size` is the em size in the text's units: layout units for UI text, world
/// units for world text.
struct TextStyle {
  /// The em size.
  float Size = 64.0f;
  /// Horizontal alignment of each line in the box.
  TextAlignX AlignX = TextAlignX::Left;
  /// Vertical alignment of the lines in the box.
  TextAlignY AlignY = TextAlignY::Top;
  /// Multiplies the font's line advance.
  float LineSpacing = 1.0f;
  /// Extra advance after every character, text units.
  float CharacterSpacing = 0.0f;
  /// Breaks lines at spaces and between Japanese characters (keeping closing punctuation off a
  /// line's start and opening punctuation off its end), or anywhere in a too-long word, to fit
  /// the box width.
  bool Wrap = false;
  /// Without Wrap: a text whose widest line is wider than the box is set smaller, just enough to
  /// fit (a word of another language may run longer than the one the box was made for).
  bool ShrinkToFit = false;
};

/// One code point of a laid-out text. Positions are in text units inside the layout box: origin at
/// the box's top-left, y down.
struct LaidOutChar {
  /// The character.
  char32_t codepoint = 0;
  /// 0-based line it landed on, after wrapping.
  int line = 0;
  /// False for spaces and line breaks: nothing is drawn for them.
  bool visible = false;
  /// The glyph quad.
  Vector2 min{};
  Vector2 max{};
  /// Atlas coordinates of the quad's corners (v = 0 is the atlas's top row).
  Vector2 uvMin{};
  Vector2 uvMax{};
  /// The middle of the glyph quad: what per-character scaling turns about.
  Vector2 Center() const { return (min + max) * 0.5f; }
};

/// A laid-out text, ready to be turned into quads or measured.
struct TextLayoutResult {
  /// One entry per code point, in text order.
  std::vector<LaidOutChar> chars;
  /// Width of the widest line and height of the block of lines, text units.
  Vector2 size{};
  /// Lines after wrapping.
  int lineCount = 0;
  /// The font's atlas that the uv coordinates point into.
  TextureId texture = WHITE_TEXTURE;
  /// The font generation the atlas coordinates belong to (see Font::Generation).
  std::uint32_t generation = 0;
};

/// Sets UTF-8 text in a box without GL, so UI layout is testable headless.
class TextLayout {
 public:
  /// Lays out `utf8` in a box of `boxSize` text units (alignment is relative to the box; a zero
  /// box aligns about its origin). Line breaks are "\n".
  static TextLayoutResult Layout(Font& font, std::string_view utf8, const TextStyle& style,
                                 Vector2 boxSize = {});
  /// The advance width of one line of `utf8` at em size `size` (trailing spaces included).
  static float MeasureWidth(Font& font, std::string_view utf8, float size,
                            float characterSpacing = 0.0f);

  /// Appends the visible characters as quads: each character's box (local units, y down) is
  /// scaled about its centre and offset (y up) by `animator` when given, coloured by the
  /// animator's colour for it (or `color`) times `multiply` (a tint, a group's alpha), and mapped
  /// through `place`. Characters with zero alpha are skipped.
  static void AppendQuads(const TextLayoutResult& layout, const TextAnimator* animator, Color color,
                          const QuadTransform& place, DrawList& out,
                          const Material* material = nullptr, Color multiply = Color::White());
};

}  // namespace Engine
