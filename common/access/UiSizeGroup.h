#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Common::Access {

/// Grows one group of a screen with the interface's size: the object's rect is scaled about its
/// pivot (a group stretched over its parent with the pivot on the edge or corner it keeps to
/// leaves its children's places at 100% as they are) by the size's factor, but never so far that
/// what its children show would leave the screen, nor past `MaxScale`. A screen that places the
/// group anew at each size (the room left between two groups) gives `Place`, called with the
/// factor before it is applied.
class UiSizeGroup : public Engine::Component {
 public:
  UiSizeGroup() { SetWantsUpdate(false); }

  /// Scene data: the largest factor the group takes, and the smallest (below 1 for a picture
  /// that makes room for what grows).
  float MaxScale = 2.0f;
  float MinScale = 1.0f;
  /// Scene data: whether the group is held inside the screen (its children's rectangles, shown or
  /// not).
  bool FitScreen = true;
  /// Scene data: places the group for a factor and may lower it; returns the factor to apply.
  std::function<float(float scale)> Place;

  /// The factor applied now.
  float Scale() const { return applied; }

  /// What a grown group keeps clear at the screen's edges, layout units.
  static constexpr float SCREEN_MARGIN = 20.0f;
  /// The largest factor up to `wanted` by which `content` (screen layout units, y down) can be
  /// scaled about `pivot` (a screen point) and stay inside the 1080 x 1920 screen, SCREEN_MARGIN
  /// from its edges (a group already nearer an edge than that keeps its size).
  static float FitInScreen(float wanted, const Engine::UiRect& content, Engine::Vector2 pivot);

 protected:
  void OnCreated() override;

 private:
  void Apply();
  float applied = 1.0f;
};

}  // namespace Common::Access
