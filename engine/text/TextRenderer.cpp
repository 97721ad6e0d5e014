#include "engine/text/TextRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/internal/DrawList.h"

namespace Engine {

TextRenderer::TextRenderer()
    : block({1.0f, TextAlignX::Center, TextAlignY::Middle}, [this] { return color; }) {
  SetWantsUpdate(false);
}

void TextRenderer::Submit(DrawList& out) const {
  if (block.GetText().empty()) return;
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
  place.xAxis = point(left + 1.0f, top) - place.origin;
  place.yAxis = point(left, top - 1.0f) - place.origin;
  TextLayout::AppendQuads(result, &block.Animator(), color, place, out, material);
}

}  // namespace Engine
