/*
 * Works out where UI elements lie by recursing up the chain of parent rectangles on every query.
 * Rect gives an element's size around its pivot, and CanvasFrame accumulates origin and scale down
 * from the root. The canvas and layout queries combine the two, flipping y for screen layout
 * units.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
constexpr Vector2 FULL_SIZE{Screen::LAYOUT_WIDTH, Screen::LAYOUT_HEIGHT};

Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The canvas's own scale at a root; a scale that is not positive would fold the tree away.
float RootScale(const SceneObject& root) {
  const Canvas* canvas = root.GetComponent<Canvas>();
  return canvas && canvas->Scale > 0.0f ? canvas->Scale : 1.0f;
}
}  // namespace

// Disjoint rectangles give a negative span, which is clamped to zero.
UiRect UiRect::Intersect(const UiRect& other) const {
  const float x0 = std::max(x, other.x);
  const float y0 = std::max(y, other.y);
  const float x1 = std::min(x + width, other.x + other.width);
  const float y1 = std::min(y + height, other.y + other.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Along x, a parent from -200 with width 400, anchors 0.25 and 0.75, pivot 0.5, offset 10 and size
// delta 20 gives anchor points -100 and 100, size 220 and pivot position 10.
Vector2 RectTransform::PlaceInParent(const UiRect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                     Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta,
                                     Vector2& size) {
  const Vector2 parentSize = parentRect.Size();
  const Vector2 minPoint = parentRect.Min() + Mul(anchorMin, parentSize);
  const Vector2 maxPoint = parentRect.Min() + Mul(anchorMax, parentSize);
  size = Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
  return minPoint + Mul(maxPoint - minPoint, pivot) + anchoredPosition;
}

RectTransform* RectTransform::ParentRect() const {
  if (Canvas::IsRoot(Object())) return nullptr;
  // Ancestors without a RectTransform are skipped, so their position and scale do not affect the
  // layout.
  for (const Transform* t = Object().GetTransform().Parent(); t; t = t->Parent())
    if (auto* r = t->Object().GetComponent<RectTransform>()) return r;
  return nullptr;
}

UiRect RectTransform::ParentLocalRect() const {
  if (const RectTransform* parent = ParentRect()) return parent->Rect();
  return {0, 0, FULL_SIZE.x, FULL_SIZE.y};
}

UiRect RectTransform::Rect() const {
  Vector2 size = FULL_SIZE;
  if (Canvas::IsRoot(Object())) {
    const float scale = RootScale(Object());
    // Scale 2 gives 540 x 960 here, and CanvasFrame's factor of 2 brings it back to the full area.
    size = {FULL_SIZE.x / scale, FULL_SIZE.y / scale};
  } else {
    PlaceInParent(ParentLocalRect(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta,
                  size);
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
  // A root's size comes from its canvas alone, so a size delta would have no effect.
  if (Canvas::IsRoot(Object())) return;
  const Vector2 span = Mul(anchorMax - anchorMin, ParentLocalRect().Size());
  // With an anchor span of 200, asking for 250 stores 50. If the parent later grows, a stretched
  // element grows with it.
  sizeDelta = size - span;
}

Vector2 RectTransform::Scale() const {
  const Vector3 s = Object().GetTransform().LocalScale();
  return {s.x, s.y};
}

void RectTransform::SetScale(Vector2 scale) {
  Transform& t = Object().GetTransform();
  t.SetLocalScale({scale.x, scale.y, t.LocalScale().z});
}

RectTransform::Frame RectTransform::CanvasFrame() const {
  if (Canvas::IsRoot(Object())) {
    const float scale = RootScale(Object());
    // The root's own Transform position and scale play no part here.
    return {Mul(pivot, FULL_SIZE), {scale, scale}};
  }
  const RectTransform* parent = ParentRect();
  const Frame parentFrame = parent ? parent->CanvasFrame() : Frame{};
  Vector2 size;
  const Vector3 local = Object().GetTransform().LocalPosition();
  const Vector2 at = PlaceInParent(ParentLocalRect(), anchorMin, anchorMax, pivot, anchoredPosition,
                                   sizeDelta, size) +
                     Vector2{local.x, local.y};
  // The offset is in the parent's units, so only the parent's scale applies to it. The element's
  // own scale joins the returned frame, which makes it grow about its pivot.
  return {parentFrame.origin + Mul(at, parentFrame.scale), Mul(parentFrame.scale, Scale())};
}

Vector2 RectTransform::CanvasScale() const {
  return CanvasFrame().scale;
}

UiRect RectTransform::CanvasRect() const {
  const Frame frame = CanvasFrame();
  const UiRect local = Rect();
  const Vector2 a = frame.origin + Mul(local.Min(), frame.scale);
  const Vector2 b = frame.origin + Mul(local.Max(), frame.scale);
  // A negative scale swaps the corners, so the minimum and the absolute size are taken afresh.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

UiRect RectTransform::LayoutRect() const {
  const UiRect c = CanvasRect();
  // The top edge becomes the minimum y: a bottom at 100 with height 50 gives 1920 - 150 = 1770.
  return {c.x, FULL_SIZE.y - (c.y + c.height), c.width, c.height};
}

Vector2 RectTransform::LocalToLayout(Vector2 local) const {
  const Frame frame = CanvasFrame();
  const Vector2 c = frame.origin + Mul(local, frame.scale);
  return {c.x, FULL_SIZE.y - c.y};
}

Vector2 RectTransform::LayoutToLocal(Vector2 layout) const {
  const Frame frame = CanvasFrame();
  const Vector2 c{layout.x, FULL_SIZE.y - layout.y};
  // A zero scale has no inverse, so that axis falls back to the pivot's coordinate, 0.
  return {frame.scale.x != 0 ? (c.x - frame.origin.x) / frame.scale.x : 0.0f,
          frame.scale.y != 0 ? (c.y - frame.origin.y) / frame.scale.y : 0.0f};
}

}  // namespace Engine
