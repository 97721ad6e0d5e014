#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/text/TextAnimator.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class Font;

/// What a text component sets: the text, its style and font, the per-character animator, and the
/// layout they make, laid out again only when one of them, the box or the font's atlas changed.
class TextBlock {
 public:
  /// An empty text in `style`; `baseColor` gives the owner's colour for the animator.
  TextBlock(const TextStyle& style, std::function<Color()> baseColor);

  /// The text, UTF-8.
  const std::string& GetText() const { return text; }
  /// Replaces the text (UTF-8) and resizes the animator to its code points.
  void SetText(std::string value);
  /// Null uses Font::Default(). Not owned.
  Font* GetFont() const { return font; }
  /// Sets the font (null: Font::Default()); not owned.
  void SetFont(Font* value);
  /// Size, alignment, spacing and wrapping.
  const TextStyle& GetStyle() const { return style; }
  /// Replaces size, alignment, spacing and wrapping at once.
  void SetStyle(const TextStyle& value);
  /// Sets the em size in the text's units.
  void SetSize(float emSize);
  /// Aligns the text inside its box.
  void SetAlignment(TextAlignX x, TextAlignY y);

  /// The per-character offsets, scales and colours.
  TextAnimator& Animator() { return animator; }
  /// The per-character offsets, scales and colours, read-only.
  const TextAnimator& Animator() const { return animator; }

  /// The layout in a box of `box` text units; empty (no characters) without a font.
  const TextLayoutResult& Layout(Vector2 box) const;
  /// The box of the last layout made (zero before the first).
  Vector2 LaidOutBox() const { return laidOutBox; }

 private:
  std::string text;
  TextStyle style;
  Font* font = nullptr;
  TextAnimator animator;
  mutable TextLayoutResult layout;
  mutable bool dirty = true;
  mutable Vector2 laidOutBox{};
  mutable const Font* layoutFont = nullptr;
  mutable std::uint32_t layoutGeneration = 0;
};

}  // namespace Engine
