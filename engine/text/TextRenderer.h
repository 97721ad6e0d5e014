#pragma once
#include <string>
#include <utility>

#include "engine/render/Drawable.h"
#include "engine/text/TextBlock.h"

namespace Engine {

class Font;
class Material;

/// Text in the game world: laid out in a box of `BoxSize` world units centred on its object's
/// world position (a zero box aligns about the position itself), em size `Size` world units, times
/// the object's world scale. Sorted with sprites by sort order.
class TextRenderer : public Drawable {
 public:
  /// An empty text, centred, em size 1 world unit, white.
  TextRenderer();

  /// The text, UTF-8.
  const std::string& GetText() const { return block.GetText(); }
  /// Replaces the text (UTF-8).
  void SetText(std::string value) { block.SetText(std::move(value)); }
  /// Null uses Font::Default(). Not owned.
  Font* GetFont() const { return block.GetFont(); }
  /// Sets the font (null: Font::Default()); not owned.
  void SetFont(Font* value) { block.SetFont(value); }
  /// Size, alignment, spacing and wrapping.
  const TextStyle& GetStyle() const { return block.GetStyle(); }
  /// Replaces size, alignment, spacing and wrapping at once.
  void SetStyle(const TextStyle& value) { block.SetStyle(value); }
  /// Sets the em size in world units.
  void SetSize(float emSize) { block.SetSize(emSize); }
  /// Aligns the text inside its box.
  void SetAlignment(TextAlignX x, TextAlignY y) { block.SetAlignment(x, y); }
  /// The box the text is set in, world units (zero: about the position).
  Vector2 GetBoxSize() const { return boxSize; }
  /// Sets the box the text is set in, world units.
  void SetBoxSize(Vector2 size) { boxSize = size; }
  /// The colour of characters the animator leaves alone.
  Color GetColor() const { return color; }
  /// Sets the colour of characters the animator leaves alone.
  void SetColor(Color value) { color = value; }
  /// The colour's alpha.
  float GetAlpha() const { return color.a; }
  /// Sets the colour's alpha only.
  void SetAlpha(float a) { color.a = a; }
  /// The material the glyphs are drawn with (null: the default); not owned.
  Material* GetMaterial() const { return material; }
  /// Sets the material the glyphs are drawn with; not owned.
  void SetMaterial(Material* value) { material = value; }

  /// Per-character scale, offset and colour of this text.
  TextAnimator& Animator() { return block.Animator(); }
  /// Per-character scale, offset and colour, read-only.
  const TextAnimator& Animator() const { return block.Animator(); }
  /// The current layout (laid out again when text, style, box or font atlas changed); empty
  /// without a font.
  const TextLayoutResult& Layout() const { return block.Layout(boxSize); }

  /// Adds the visible characters, placed through the object's transform.
  void Submit(DrawList& out) const override;

 private:
  TextBlock block;
  Vector2 boxSize{};
  Color color = Color::White();
  Material* material = nullptr;
};

}  // namespace Engine
