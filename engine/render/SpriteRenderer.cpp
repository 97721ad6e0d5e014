#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/internal/DrawList.h"

namespace Engine {

void SpriteRenderer::Submit(DrawList& out) const {
  if (!sprite || color.a <= 0.0f) return;
  const Vector2 size = sprite->WorldSize();
  float x0 = -sprite->pivot.x * size.x;
  float x1 = x0 + size.x;
  float y0 = -sprite->pivot.y * size.y;
  float y1 = y0 + size.y;
  // Flipping mirrors about the pivot; each corner keeps its texture coordinate.
  if (flipX) x0 = -x0, x1 = -x1;
  if (flipY) y0 = -y0, y1 = -y1;
  // Corners in the object's local space (y up), mapped through the whole parent chain, so
  // negative scales mirror and rotations turn the sprite like any child point.
  const Transform& t = Object().GetTransform();
  DrawQuad q;
  const auto corner = [&t](float x, float y) {
    const Vector3 p = t.TransformPoint({x, y, 0});
    return Vector2{p.x, p.y};
  };
  q.corners = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
  // Texture v grows downwards: the local bottom edge samples uvMax.y.
  q.uvs = {Vector2{sprite->uvMin.x, sprite->uvMax.y}, Vector2{sprite->uvMax.x, sprite->uvMax.y},
           Vector2{sprite->uvMax.x, sprite->uvMin.y}, Vector2{sprite->uvMin.x, sprite->uvMin.y}};
  q.color = color;
  q.texture = sprite->texture;
  q.material = material;
  q.opaque = sprite->opaque && !material && color.a >= 1.0f;
  out.Add(q);
}

}  // namespace Engine
