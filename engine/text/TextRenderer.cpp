/*
 * Draws a text in the world from a cached layout that is rebuilt only when needed. Setters that
 * affect placement mark the cache dirty, and the next Layout call, often from Submit, does the
 * work. Colour and per-character animation are applied at submission, so they leave the cache
 * alone.
 */
#include "engine/text/TextRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace Engine {

// The callback reads `color` on each call, so characters without their own colour follow SetColor
// at once.
TextRenderer::TextRenderer() : animator([this] { return color; }) {
  SetWantsUpdate(false);
}

void TextRenderer::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  animator.SetCharacterCount(Utf8::Length(text));
  dirty = true;
}

void TextRenderer::SetFont(Font* value) {
  font = value;
  dirty = true;
}

void TextRenderer::SetStyle(const TextStyle& value) {
  style = value;
  dirty = true;
}

void TextRenderer::SetSize(float emSize) {
  style.Size = emSize;
  dirty = true;
}

void TextRenderer::SetAlignment(TextAlignX x, TextAlignY y) {
  style.AlignX = x;
  style.AlignY = y;
  dirty = true;
}

void TextRenderer::SetBoxSize(Vector2 size) {
  boxSize = size;
  dirty = true;
}

Font* TextRenderer::ResolvedFont() const {
  return font ? font : Font::Default();
}

const TextLayoutResult& TextRenderer::Layout() const {
  Font* f = ResolvedFont();
  if (!f) {
    layout = TextLayoutResult{};
    return layout;
  }
  // The dirty flag cannot catch a change of the default font or of the font's atlas, so both are
  // compared here.
  if (dirty || f != layoutFont || layout.generation != f->Generation()) {
    layout = TextLayout::Layout(*f, text, style, boxSize);
    layoutFont = f;
    dirty = false;
  }
  return layout;
}

void TextRenderer::Submit(DrawList& out) const {
  if (text.empty()) return;
  const TextLayoutResult& result = Layout();
  // The layout's space (origin at the box's top-left, y down) mapped into the object's local
  // space (box centred on the object, y up) and through the transform chain to the world.
  const Transform& t = Object().GetTransform();
  const float left = -boxSize.x * 0.5f;
  const float top = boxSize.y * 0.5f;
  const auto point = [&t](float x, float y) {
    const Vector3 p = t.TransformPoint({x, y, 0});
    return Vector2{p.x, p.y};
  };
  QuadTransform place;
  place.origin = point(left, top);
  // Subtracting the mapped origin cancels the translation and leaves one layout unit as a world
  // vector. For a 4 by 2 box the local origin is (-2, 1), and layout point (1, 0.5) lands at local
  // (-1, 0.5).
  place.xAxis = point(left + 1.0f, top) - place.origin;
  place.yAxis = point(left, top - 1.0f) - place.origin;
  TextLayout::AppendQuads(result, &animator, color, place, out, material);
}

}  // namespace Engine
