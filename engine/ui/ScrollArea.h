#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class RectTransform;

/// A view onto content taller (or wider) than itself: the element's own rectangle is the view,
/// `Content` (usually a child) moves inside it. Drags anywhere over it, children included, and the
/// mouse wheel scroll the content; the content is kept from leaving the view (its top edge never
/// below the view's top, its bottom never above the view's bottom). Everything under the area is
/// clipped to the view, for drawing and for hits.
class ScrollArea : public Component, public PointerHandler {
 public:
  /// The element that scrolls inside the view.
  Ref<RectTransform> Content;
  /// Whether the content scrolls up and down.
  bool Vertical = true;
  /// Whether the content scrolls sideways.
  bool Horizontal = false;
  /// Layout units moved per wheel step.
  float WheelStep = 120.0f;

  /// Moves the content by `delta` screen layout units (y down), clamped.
  void ScrollBy(Vector2 layoutDelta);
  /// Puts the content's top (and left) edge at the view's.
  void ScrollToStart();
  /// Moves the content the least that brings `target` (an element of the content) wholly into the
  /// view, or its top edge to the view's when it is taller than the view.
  void ScrollIntoView(const RectTransform& target);
  /// Whether the middle of `target` lies inside the view.
  bool Shows(const RectTransform& target) const;

  void OnDrag(const PointerData& data) override;
  void OnScroll(const PointerData& data) override;
  bool HandlesDrag() const override { return true; }
  bool HandlesScroll() const override { return true; }

 protected:
  /// Keeps the content in bounds when its size changes (a grid re-laid with more rows).
  void Update(float deltaTime) override;
};

}  // namespace Engine
