#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// How far content may move along one axis (canvas units, positive = content moves up/right) so
// that it covers the view: the near edge pins when the content is smaller than the view.
float Clamp1D(float delta, float viewMin, float viewMax, float contentMin, float contentMax,
              bool pinMax) {
  const float contentSize = contentMax - contentMin;
  const float viewSize = viewMax - viewMin;
  if (contentSize <= viewSize) return pinMax ? viewMax - contentMax : viewMin - contentMin;
  // Content larger: its min edge stays at or below viewMin, its max edge at or above viewMax.
  const float lo = viewMax - contentMax;  // most it may move down/left
  const float hi = viewMin - contentMin;  // most it may move up/right
  return std::clamp(delta, lo, hi);
}
}  // namespace

void ScrollArea::ScrollBy(Vector2 layoutDelta) {
  const RectTransform* view = Object().GetComponent<RectTransform>();
  if (!view || !Content.alive()) return;
  const UiRect v = view->CanvasRect();
  const UiRect c = Content->CanvasRect();
  // Layout y points down, canvas y up.
  const float dx =
      Horizontal ? Clamp1D(layoutDelta.x, v.x, v.x + v.width, c.x, c.x + c.width, false) : 0.0f;
  const float dy =
      Vertical ? Clamp1D(-layoutDelta.y, v.y, v.y + v.height, c.y, c.y + c.height, true) : 0.0f;
  if (dx == 0.0f && dy == 0.0f) return;
  // Canvas units to the content's parent units.
  const RectTransform* parent = Content->ParentRect();
  const Vector2 s = parent ? parent->CanvasScale() : Vector2{1, 1};
  const Vector2 p = Content->AnchoredPosition();
  Content->SetAnchoredPosition({p.x + (s.x != 0 ? dx / s.x : 0), p.y + (s.y != 0 ? dy / s.y : 0)});
}

void ScrollArea::ScrollToStart() {
  const RectTransform* view = Object().GetComponent<RectTransform>();
  if (!view || !Content.alive()) return;
  const UiRect v = view->CanvasRect();
  const UiRect c = Content->CanvasRect();
  ScrollBy({v.x - c.x, (c.y + c.height) - (v.y + v.height)});
}

void ScrollArea::ScrollIntoView(const RectTransform& target) {
  const RectTransform* view = Object().GetComponent<RectTransform>();
  if (!view) return;
  // Canvas rects, y up; ScrollBy takes y down.
  const UiRect v = view->CanvasRect();
  const UiRect t = target.CanvasRect();
  const float viewTop = v.y + v.height;
  const float targetTop = t.y + t.height;
  if (targetTop > viewTop || t.height > v.height)
    ScrollBy({0.0f, targetTop - viewTop});
  else if (t.y < v.y)
    ScrollBy({0.0f, t.y - v.y});
}

bool ScrollArea::Shows(const RectTransform& target) const {
  const RectTransform* view = Object().GetComponent<RectTransform>();
  return view && view->LayoutRect().Contains(target.LayoutRect().Center());
}

void ScrollArea::OnDrag(const PointerData& data) {
  ScrollBy(data.Delta);
}

void ScrollArea::OnScroll(const PointerData& data) {
  ScrollBy({0.0f, data.Wheel * WheelStep});
}

void ScrollArea::Update(float) {
  ScrollBy({0.0f, 0.0f});
}

}  // namespace Engine
