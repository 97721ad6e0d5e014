#include "engine/ui/internal/UiPainter.h"

#include "engine/render/internal/DrawList.h"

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
  ++count;
  if (out) out->AddRect(shown.Min(), shown.Max(), uvMin, uvMax, color, texture, nullptr, unclipped);
}

void UiPainter::Add(const DrawQuad& quad) {
  if (clipping) {
    bool anyInside = false;
    for (const Vector2& c : quad.corners) anyInside = anyInside || clip.Contains(c);
    if (!anyInside) return;
  }
  ++count;
  if (out) out->Add(quad);
}

}  // namespace Engine
