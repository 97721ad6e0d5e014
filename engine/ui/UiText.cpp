/*
 * Lays out a string inside the element's rectangle and turns it into glyph quads. One TextBlock
 * holds the string, the style and the per-character animation, and both the caret query and the
 * painter read its layout. Painting builds the quads in a temporary list, then tints each one
 * before it reaches the painter.
 */
#include "engine/ui/UiText.h"

#include "engine/render/internal/DrawList.h"
#include "engine/ui/internal/UiPainter.h"

namespace Engine {

// The block gets a callback instead of a fixed colour; it captures this object's address.
UiText::UiText()
    : block({64.0f, TextAlignX::Center, TextAlignY::Middle}, [this] { return GetColor(); }) {
  RaycastTarget = false;
}

UiText::UiText(std::string value, float emSize) : UiText() {
  block.SetSize(emSize);
  SetText(std::move(value));
}

const TextLayoutResult& UiText::Layout() const {
  const RectTransform* rect = Rect();
  return block.Layout(rect ? rect->Rect().Size() : Vector2{});
}

Vector2 UiText::CaretPosition(int index) const {
  const TextLayoutResult& l = Layout();
  const TextStyle& style = block.GetStyle();
  const float lineHeight = style.Size * style.LineSpacing;
  // With no character to measure, the alignment decides. In a box 200 high with a line height of
  // 64, y is 32 for top, 168 for bottom and 100 for middle.
  if (l.chars.empty()) {
    // An empty text: where its first character would go.
    const Vector2 box = block.LaidOutBox();
    const float x = style.AlignX == TextAlignX::Left    ? 0.0f
                    : style.AlignX == TextAlignX::Right ? box.x
                                                        : box.x * 0.5f;
    const float y = style.AlignY == TextAlignY::Top      ? lineHeight * 0.5f
                    : style.AlignY == TextAlignY::Bottom ? box.y - lineHeight * 0.5f
                                                         : box.y * 0.5f;
    return {x, y};
  }
  const auto count = static_cast<int>(l.chars.size());
  if (index >= 0 && index < count) {
    const LaidOutChar& c = l.chars[static_cast<std::size_t>(index)];
    return {c.min.x, (c.min.y + c.max.y) * 0.5f};
  }
  // An index outside the text, negative ones included, gives the right edge of the last character.
  const LaidOutChar& last = l.chars.back();
  return {last.max.x, (last.min.y + last.max.y) * 0.5f};
}

void UiText::Paint(UiPainter& painter, float groupAlpha) const {
  const RectTransform* rect = Rect();
  if (!rect || block.GetText().empty()) return;
  const TextLayoutResult& l = Layout();
  if (l.chars.empty()) return;
  const UiRect local = rect->Rect();
  const Vector2 scale = rect->CanvasScale();
  // Text units: the rectangle's top-left, y down; layout units are y down too.
  QuadTransform place;
  // Local y grows upwards, so the top edge is at y + height.
  place.origin = rect->LocalToLayout({local.x, local.y + local.height});
  place.xAxis = {scale.x, 0.0f};
  place.yAxis = {0.0f, scale.y};
  DrawList glyphs;
  TextLayout::AppendQuads(l, &block.Animator(), GetColor(), place, glyphs);
  const Color tint = GetTint();
  // Works on a copy of each quad, multiplying the glyph's own colour by tint and group alpha.
  for (DrawQuad quad : glyphs.Quads()) {
    quad.color = {quad.color.r * tint.r, quad.color.g * tint.g, quad.color.b * tint.b,
                  quad.color.a * tint.a * groupAlpha};
    if (quad.color.a > 0.0f) painter.Add(quad);
  }
}

}  // namespace Engine
