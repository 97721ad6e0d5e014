/*
 * Decides what is drawn and in which order: enabled cameras by depth, then, for one camera, the
 * enabled drawables its culling mask lets through, submitted by sort order.
 */
#include "engine/render/internal/RenderQueue.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace Engine {

std::vector<Camera*> RenderQueue::Cameras(World& world) {
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindComponents<Camera>())
    if (c->Enabled()) cameras.push_back(c);
  // Stable, so cameras of equal depth keep the order FindComponents returned them in.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->GetDepth() < b->GetDepth(); });
  return cameras;
}

void RenderQueue::CollectWorld(World& world, const Camera& camera, DrawList& out) {
  std::vector<Drawable*> drawables;
  for (Drawable* d : world.FindComponents<Drawable>()) {
    const int layer = d->GetLayer();
    // The range check must come before the shift, which is undefined for a negative count. A mask
    // of 4 (bit 2) passes layer 2 alone.
    if (d->Enabled() && layer >= 0 && layer < 32 && ((camera.GetCullingMask() >> layer) & 1u))
      drawables.push_back(d);
  }
  std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable* a, const Drawable* b) {
    return a->GetSortOrder() < b->GetSortOrder();
  });
  for (const Drawable* d : drawables) d->Submit(out);
}

}  // namespace Engine
