#include "engine/ui/internal/UiPainter.h"

#include "engine/render/internal/DrawList.h"

#include <algorithm>

namespace Engine {

namespace {

Vector2 Mix(Vector2 a, Vector2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Cuts an axis-aligned quad (a glyph) at `clip`, its texture coordinates with it; false when the
// quad is not axis-aligned, which is then kept or dropped whole.
bool CutAxisAligned(DrawQuad& quad, const UiRect& clip) {
  Vector2 lo = quad.corners[0];
  Vector2 hi = quad.corners[0];
  for (const Vector2& c : quad.corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  if (hi.x <= lo.x || hi.y <= lo.y) return false;
  // The texture coordinates at each corner of the box.
  Vector2 uv[2][2];
  bool seen[2][2] = {};
  for (std::size_t i = 0; i < quad.corners.size(); ++i) {
    const Vector2 c = quad.corners[i];
    const bool left = c.x == lo.x;
    const bool top = c.y == lo.y;
    if ((!left && c.x != hi.x) || (!top && c.y != hi.y)) return false;
    uv[left ? 0 : 1][top ? 0 : 1] = quad.uvs[i];
    seen[left ? 0 : 1][top ? 0 : 1] = true;
  }
  if (!seen[0][0] || !seen[0][1] || !seen[1][0] || !seen[1][1]) return false;
  for (std::size_t i = 0; i < quad.corners.size(); ++i) {
    const Vector2 c{std::clamp(quad.corners[i].x, clip.x, clip.x + clip.width),
                    std::clamp(quad.corners[i].y, clip.y, clip.y + clip.height)};
    const float s = (c.x - lo.x) / (hi.x - lo.x);
    const float t = (c.y - lo.y) / (hi.y - lo.y);
    quad.corners[i] = c;
    quad.uvs[i] = Mix(Mix(uv[0][0], uv[1][0], s), Mix(uv[0][1], uv[1][1], s), t);
  }
  return true;
}

bool Inside(const DrawQuad& quad, const UiRect& clip) {
  for (const Vector2& c : quad.corners)
    if (c.x < clip.x || c.y < clip.y || c.x > clip.x + clip.width || c.y > clip.y + clip.height)
      return false;
  return true;
}

}  // namespace

void UiPainter::Rect(const UiRect& r, TextureId texture, Vector2 uvMin, Vector2 uvMax,
                     Color color) {
  UiRect shown = r;
  if (clipping) {
    shown = r.Intersect(clip);
    if (shown.width <= 0 || shown.height <= 0) return;
    // Cut the texture rectangle in the same proportions as the quad.
    const Vector2 du{(uvMax.x - uvMin.x) / r.width, (uvMax.y - uvMin.y) / r.height};
    const Vector2 newMin{uvMin.x + (shown.x - r.x) * du.x, uvMin.y + (shown.y - r.y) * du.y};
    const Vector2 newMax{uvMin.x + (shown.x + shown.width - r.x) * du.x,
                         uvMin.y + (shown.y + shown.height - r.y) * du.y};
    uvMin = newMin;
    uvMax = newMax;
  }
  ++count;
  if (out) out->AddRect(shown.Min(), shown.Max(), uvMin, uvMax, color, texture, nullptr, unclipped);
}

void UiPainter::Add(const DrawQuad& quad) {
  if (clipping && !Inside(quad, clip)) {
    DrawQuad cut = quad;
    if (CutAxisAligned(cut, clip)) {
      // Wholly outside, the cut folds to a line or a point.
      const auto [xs, xe] = std::minmax({cut.corners[0].x, cut.corners[1].x, cut.corners[2].x});
      const auto [ys, ye] = std::minmax({cut.corners[0].y, cut.corners[1].y, cut.corners[2].y});
      if (xe <= xs || ye <= ys) return;
      ++count;
      if (out) out->Add(cut);
      return;
    }
    bool anyInside = false;
    for (const Vector2& c : quad.corners) anyInside = anyInside || clip.Contains(c);
    if (!anyInside) return;
  }
  ++count;
  if (out) out->Add(quad);
}

}  // namespace Engine
