#pragma once
#include <string>
#include <utility>

#include "engine/text/TextBlock.h"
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
  const std::string& GetText() const { return block.GetText(); }
  /// Replaces the text (UTF-8).
  void SetText(std::string value) { block.SetText(std::move(value)); }
  /// The em size in layout units.
  float GetFontSize() const { return block.GetStyle().Size; }
  /// Sets the em size in layout units.
  void SetFontSize(float emSize) { block.SetSize(emSize); }
  /// Aligns the text inside the rectangle.
  void SetAlignment(TextAlignX x, TextAlignY y) { block.SetAlignment(x, y); }
  /// Size, alignment, spacing and wrapping.
  const TextStyle& GetStyle() const { return block.GetStyle(); }
  /// Replaces size, alignment, spacing and wrapping at once.
  void SetStyle(const TextStyle& value) { block.SetStyle(value); }
  /// Null uses Font::Default(). Not owned.
  Font* GetFont() const { return block.GetFont(); }
  /// Sets the font (null: Font::Default()); not owned.
  void SetFont(Font* value) { block.SetFont(value); }

  /// Code points of the text (what the animator's indices run over).
  int CharacterCount() const { return block.Animator().CharacterCount(); }
  /// The per-character offsets, scales and colours.
  TextAnimator& Animator() { return block.Animator(); }
  /// The per-character offsets, scales and colours, read-only.
  const TextAnimator& Animator() const { return block.Animator(); }

  /// The layout for the present text, style and rectangle; positions are relative to the
  /// rectangle's top-left corner, y down. Empty (no characters) without a font.
  const TextLayoutResult& Layout() const;
  /// Where the caret before character `index` stands (index == count: after the last one), in
  /// the same units as Layout(): x and the line's vertical middle.
  Vector2 CaretPosition(int index) const;

  void Paint(UiPainter& painter, float groupAlpha) const override;

 private:
  TextBlock block;
};

}  // namespace Engine
