#pragma once
#include <string>

#include "engine/render/Drawable.h"
#include "engine/text/TextAnimator.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class Font;
class Material;

/// Text in the game world: laid out in a box of `BoxSize` world units centred on its object's
/// world position (a zero box aligns about the position itself), em size `Size` world units, times
/// the object's world scale. Sorted with sprites by sort order.
class TextRenderer : public Drawable {
 public:
  TextRenderer();

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  /// Null uses Font::Default(). Not owned.
  Font* GetFont() const { return font; }
  void SetFont(Font* value);
  const TextStyle& GetStyle() const { return style; }
  void SetStyle(const TextStyle& value);
  void SetSize(float emSize);
  void SetAlignment(TextAlignX x, TextAlignY y);
  Vector2 GetBoxSize() const { return boxSize; }
  void SetBoxSize(Vector2 size);
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  Material* GetMaterial() const { return material; }
  void SetMaterial(Material* value) { material = value; }

  /// Per-character scale, offset and colour of this text.
  TextAnimator& Animator() { return animator; }
  const TextAnimator& Animator() const { return animator; }
  /// The current layout (laid out again when text, style, box or font atlas changed); empty
  /// without a font.
  const TextLayoutResult& Layout() const;

  void Submit(DrawList& out) const override;

 private:
  Font* ResolvedFont() const;
  std::string text;
  Font* font = nullptr;
  TextStyle style{1.0f, TextAlignX::Center, TextAlignY::Middle};
  Vector2 boxSize{};
  Color color = Color::White();
  Material* material = nullptr;
  TextAnimator animator;
  mutable TextLayoutResult layout;
  mutable bool dirty = true;
  mutable const Font* layoutFont = nullptr;
};

}  // namespace Engine
