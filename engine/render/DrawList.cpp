/*
 * Collects textured quads in drawing order and groups them for the renderer. Plain rectangles and
 * nine-slice sprites both end up in AddMapped, which appends one quad at the end of the list.
 * Batches then reads that list without reordering it, so a later quad stays on top of an earlier
 * one.
 */
#include "engine/render/internal/DrawList.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace Engine {

void DrawList::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color,
                       TextureId texture, const Material* material, bool unclipped) {
  AddMapped(QuadTransform{}, min, max, uvMin, uvMax, color, texture, material);
  // AddMapped takes no clipping flag, so it is set on the quad it has just appended.
  quads.back().unclipped = unclipped;
}

void DrawList::AddMapped(const QuadTransform& place, Vector2 localMin, Vector2 localMax,
                         Vector2 uvMin, Vector2 uvMax, Color color, TextureId texture,
                         const Material* material) {
  DrawQuad q;
  // The corners go round the rectangle from the local minimum, with x changing first, and the uvs
  // below follow the same order. The renderer's two triangles share the diagonal from corner 0 to
  // corner 2, so the order must stay.
  q.corners = {place.Apply(localMin), place.Apply({localMax.x, localMin.y}), place.Apply(localMax),
               place.Apply({localMin.x, localMax.y})};
  q.uvs = {uvMin, Vector2{uvMax.x, uvMin.y}, uvMax, Vector2{uvMin.x, uvMax.y}};
  q.color = color;
  q.texture = texture;
  q.material = material;
  quads.push_back(q);
}

void DrawList::AddSliced(const QuadTransform& place, Vector2 localMin, Vector2 localMax,
                         const Sprite& sprite, float borderScale, bool yDown, Color color,
                         const Material* material) {
  // Texture v grows downwards; the uv rows go top to bottom of the sprite.
  const float topUv = sprite.uvMin.y;
  const float bottomUv = sprite.uvMax.y;
  if (!sprite.HasBorder()) {
    const Vector2 uvAtMin{sprite.uvMin.x, yDown ? topUv : bottomUv};
    const Vector2 uvAtMax{sprite.uvMax.x, yDown ? bottomUv : topUv};
    AddMapped(place, localMin, localMax, uvAtMin, uvAtMax, color, sprite.texture, material);
    return;
  }
  const float width = localMax.x - localMin.x;
  const float height = localMax.y - localMin.y;
  const auto [l, b, r, t] = sprite.border;
  // Borders larger than the rectangle shrink together so the corners still meet.
  float sx = borderScale;
  float sy = borderScale;
  // Each axis shrinks on its own. Borders of 20 and 20 at scale 1 in a width of 30 give 30 / 40 =
  // 0.75, so each takes 15 and the middle column has no width.
  if ((l + r) * sx > std::abs(width) && l + r > 0) sx = std::abs(width) / static_cast<float>(l + r);
  if ((b + t) * sy > std::abs(height) && b + t > 0)
    sy = std::abs(height) / static_cast<float>(b + t);

  const float du = (sprite.uvMax.x - sprite.uvMin.x) / static_cast<float>(sprite.pixelSize.x);
  const float dv = (bottomUv - topUv) / static_cast<float>(sprite.pixelSize.y);
  // Positions use the possibly shrunken scale but the uvs use whole border pixels, so a squeezed
  // corner still shows its full picture.
  const float xs[4] = {localMin.x, localMin.x + l * sx, localMax.x - r * sx, localMax.x};
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + l * du, sprite.uvMax.x - r * du,
                       sprite.uvMax.x};
  // Rows from localMin.y towards localMax.y: the sprite's top first when y points down.
  const int firstBorder = yDown ? t : b;
  const int lastBorder = yDown ? b : t;
  const float ys[4] = {localMin.y, localMin.y + firstBorder * sy, localMax.y - lastBorder * sy,
                       localMax.y};
  // These must list the rows in the same order as ys; otherwise the top and bottom borders would
  // swap.
  std::array<float, 4> v{};
  if (yDown)
    v = {topUv, topUv + t * dv, bottomUv - b * dv, bottomUv};
  else
    v = {bottomUv, bottomUv - b * dv, topUv + t * dv, topUv};
  for (int row = 0; row < 3; ++row) {
    // A border of 0 makes two edges coincide, and that empty strip adds no quad.
    if (ys[row + 1] == ys[row]) continue;
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] == xs[col]) continue;
      AddMapped(place, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], v[row]},
                {us[col + 1], v[row + 1]}, color, sprite.texture, material);
    }
  }
}

std::vector<DrawBatch> DrawList::Batches() const {
  std::vector<DrawBatch> batches;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const DrawQuad& q = quads[i];
    // Only neighbours merge: textures A, A, B, A give three batches starting at 0, 2 and 3,
    // because joining the last A to the first would draw it under B. The clipping flag splits
    // batches too, as the renderer sets the scissor once per batch.
    if (!batches.empty() && batches.back().texture == q.texture &&
        batches.back().material == q.material && batches.back().unclipped == q.unclipped) {
      ++batches.back().count;
    } else {
      batches.push_back({i, 1, q.texture, q.material, q.unclipped});
    }
  }
  return batches;
}

}  // namespace Engine
