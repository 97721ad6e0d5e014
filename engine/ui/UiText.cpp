/*
 * Lays out a string in the element's rectangle and paints it glyph by glyph. The setters only mark
 * the cached layout as stale; Layout() rebuilds it when someone asks, and both painting and caret
 * placement go through it. The animator keeps its own character count, which must match the text.
 */
#include "engine/ui/UiText.h"

#include "engine/render/DrawList.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UiPainter.h"

namespace Engine {

// The animator reads the colour through `this`, so later colour changes reach it; the lambda is
// tied to this object's address.
UiText::UiText() : animator([this] { return GetColor(); }) {
  RaycastTarget = false;
}

UiText::UiText(std::string value, float emSize) : UiText() {
  style.Size = emSize;
  SetText(std::move(value));
}

// The count is in code points, not bytes: a two-byte "é" counts as one. Setting an equal text
// leaves the layout and the animator untouched.
void UiText::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  animator.SetCharacterCount(Utf8::Length(text));
  dirty = true;
}

void UiText::SetFontSize(float emSize) {
  style.Size = emSize;
  dirty = true;
}

void UiText::SetAlignment(TextAlignX x, TextAlignY y) {
  style.AlignX = x;
  style.AlignY = y;
  dirty = true;
}

void UiText::SetStyle(const TextStyle& value) {
  style = value;
  dirty = true;
}

void UiText::SetFont(Font* value) {
  font = value;
  dirty = true;
}

Font* UiText::ResolvedFont() const {
  return font ? font : Font::Default();
}

const TextLayoutResult& UiText::Layout() const {
  Font* f = ResolvedFont();
  const RectTransform* rect = Rect();
  const Vector2 box = rect ? rect->Rect().Size() : Vector2{};
  if (!f) {
    layout = {};
    return layout;
  }
  // The rectangle and the font can change without any setter here being called, so they are
  // compared with the values used for the last layout.
  if (dirty || !(box == laidOutBox) || f != layoutFont || f->Generation() != layoutGeneration) {
    layout = TextLayout::Layout(*f, text, style, box);
    laidOutBox = box;
    layoutFont = f;
    layoutGeneration = f->Generation();
    dirty = false;
  }
  return layout;
}

Vector2 UiText::CaretPosition(int index) const {
  const TextLayoutResult& l = Layout();
  const float lineHeight = style.Size * style.LineSpacing;
  if (l.chars.empty()) {
    // An empty text: where its first character would go.
    const float x = style.AlignX == TextAlignX::Left    ? 0.0f
                    : style.AlignX == TextAlignX::Right ? laidOutBox.x
                                                        : laidOutBox.x * 0.5f;
    const float y = style.AlignY == TextAlignY::Top      ? lineHeight * 0.5f
                    : style.AlignY == TextAlignY::Bottom ? laidOutBox.y - lineHeight * 0.5f
                                                         : laidOutBox.y * 0.5f;
    return {x, y};
  }
  // Any index outside the characters, negative ones included, gives the right edge of the last
  // one.
  const auto count = static_cast<int>(l.chars.size());
  if (index >= 0 && index < count) {
    const LaidOutChar& c = l.chars[static_cast<std::size_t>(index)];
    return {c.min.x, (c.min.y + c.max.y) * 0.5f};
  }
  const LaidOutChar& last = l.chars.back();
  return {last.max.x, (last.min.y + last.max.y) * 0.5f};
}

void UiText::Paint(UiPainter& painter, float groupAlpha) const {
  const RectTransform* rect = Rect();
  if (!rect || text.empty()) return;
  const TextLayoutResult& l = Layout();
  if (l.chars.empty()) return;
  const UiRect local = rect->Rect();
  const Vector2 scale = rect->CanvasScale();
  // Text units: the rectangle's top-left, y down; layout units are y down too.
  QuadTransform place;
  place.origin = rect->LocalToLayout({local.x, local.y + local.height});
  place.xAxis = {scale.x, 0.0f};
  place.yAxis = {0.0f, scale.y};
  // Glyphs go to a local list first, so tint and group alpha can be multiplied in before they
  // reach the painter. Alpha 0.8 with tint 0.5 and group 0.5 gives 0.2; fully transparent quads
  // are dropped.
  DrawList glyphs;
  TextLayout::AppendQuads(l, &animator, GetColor(), place, glyphs);
  const Color tint = GetTint();
  for (DrawQuad quad : glyphs.Quads()) {
    quad.color = {quad.color.r * tint.r, quad.color.g * tint.g, quad.color.b * tint.b,
                  quad.color.a * tint.a * groupAlpha};
    if (quad.color.a > 0.0f) painter.Add(quad);
  }
}

}  // namespace Engine
