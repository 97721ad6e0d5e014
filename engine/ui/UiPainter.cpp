#include "engine/ui/UiPainter.h"

namespace Engine {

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
  const Vector2 tl{shown.x, shown.y};
  const Vector2 br{shown.x + shown.width, shown.y + shown.height};
  Quad({tl, Vector2{br.x, tl.y}, br, Vector2{tl.x, br.y}}, texture, uvMin, uvMax, color);
}

void UiPainter::Quad(const std::array<Vector2, 4>& corners, TextureId texture, Vector2 uvMin,
                     Vector2 uvMax, Color color) {
  if (clipping) {
    // Free-form quads (scaled glyphs) are only dropped when wholly outside; they are small.
    bool anyInside = false;
    for (const Vector2& c : corners) anyInside = anyInside || clip.Contains(c);
    if (!anyInside) return;
  }
  ++count;
  (void)out;
  (void)texture;
  (void)uvMin;
  (void)uvMax;
  (void)color;
}

}  // namespace Engine
