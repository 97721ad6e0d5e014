#pragma once
#include <string>

#include "engine/text/TextAnimator.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

class Font;

/// Text set in the element's rectangle (unscaled local units; the element's scale applies on
/// top) with the game font. The em size is in layout units. Each code point is one character
/// index, spaces and line breaks included, and `Animator()` moves, scales and colours single
/// characters (the per-character tweens drive it). Not a raycast target unless asked.
class UiText : public UiGraphic {
 public:
  /// An empty text, centred, not a raycast target.
  UiText();
  /// `text` at `emSize` layout units.
  explicit UiText(std::string text, float emSize = 64.0f);

  /// The text, UTF-8.
  const std::string& GetText() const { return text; }
  /// Replaces the text (UTF-8).
  void SetText(std::string value);
  /// The em size in layout units.
  float GetFontSize() const { return style.Size; }
  /// Sets the em size in layout units.
  void SetFontSize(float emSize);
  /// Aligns the text inside the rectangle.
  void SetAlignment(TextAlignX x, TextAlignY y);
  /// Size, alignment, spacing and wrapping.
  const TextStyle& GetStyle() const { return style; }
  /// Replaces size, alignment, spacing and wrapping at once.
  void SetStyle(const TextStyle& value);
  /// Null uses Font::Default(). Not owned.
  Font* GetFont() const { return font; }
  /// Sets the font (null: Font::Default()); not owned.
  void SetFont(Font* value);

  /// Code points of the text (what the animator's indices run over).
  int CharacterCount() const { return animator.CharacterCount(); }
  /// The per-character offsets, scales and colours.
  TextAnimator& Animator() { return animator; }
  /// The per-character offsets, scales and colours, read-only.
  const TextAnimator& Animator() const { return animator; }

  /// The layout for the present text, style and rectangle; positions are relative to the
  /// rectangle's top-left corner, y down. Empty (no characters) without a font.
  const TextLayoutResult& Layout() const;
  /// Where the caret before character `index` stands (index == count: after the last one), in
  /// the same units as Layout(): x and the line's vertical middle.
  Vector2 CaretPosition(int index) const;

  void Paint(UiPainter& painter, float groupAlpha) const override;

 private:
  Font* ResolvedFont() const;

  std::string text;
  TextStyle style{64.0f, TextAlignX::Center, TextAlignY::Middle};
  Font* font = nullptr;
  TextAnimator animator;
  mutable TextLayoutResult layout;
  mutable bool dirty = true;
  mutable Vector2 laidOutBox{};
  mutable const Font* layoutFont = nullptr;
  mutable std::uint32_t layoutGeneration = 0;
};

}  // namespace Engine
