#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// An axis-aligned rectangle: `x`, `y` is the minimum corner.
struct UiRect {
  /// Left edge.
  float x = 0.0f;
  /// Edge of the minimum y (bottom with y up, top with y down).
  float y = 0.0f;
  /// Width.
  float width = 0.0f;
  /// Height.
  float height = 0.0f;
  /// The minimum corner.
  Vector2 Min() const { return {x, y}; }
  /// The maximum corner.
  Vector2 Max() const { return {x + width, y + height}; }
  /// The centre.
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Width and height.
  Vector2 Size() const { return {width, height}; }
  /// Whether `p` lies inside or on the edge.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  /// The overlap of two rectangles (zero-sized when they do not meet).
  UiRect Intersect(const UiRect& other) const;
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

/// The rectangle of a UI element, laid out inside the rectangle of its nearest RectTransform
/// ancestor (the canvas's full 1080 x 1920 layout area for a canvas root). Units are layout units
/// with y up, as a parent-relative layout reads most naturally: anchors (0, 0) are the parent's
/// bottom-left corner and (0, 1) its top-left corner.
///
/// The element's pivot sits at `lerp(anchorMin point, anchorMax point, pivot) + AnchoredPosition`
/// plus the Transform's local x/y (an extra offset in the same units, so that code moving a face or
/// a child by its local position works on UI objects too). The Transform's local scale scales the
/// element and its children about the pivot; local rotation is not used by UI.
/// Nothing is cached: every query walks the parent chain, so a change of a parent (or a window
/// resize) is always reflected.
class RectTransform : public Component {
 public:
  /// Centred anchors and pivot, 100 x 100 layout units.
  RectTransform() { SetWantsUpdate(false); }

  /// The lower-left anchor, 0..1 of the parent's rectangle.
  Vector2 AnchorMin() const { return anchorMin; }
  /// The upper-right anchor, 0..1 of the parent's rectangle.
  Vector2 AnchorMax() const { return anchorMax; }
  /// Sets the lower-left anchor.
  void SetAnchorMin(Vector2 v) { anchorMin = v; }
  /// Sets the upper-right anchor.
  void SetAnchorMax(Vector2 v) { anchorMax = v; }
  /// Both anchors at once.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
  /// 0..1 inside the element's own rectangle; (0.5, 0.5) is the centre.
  Vector2 Pivot() const { return pivot; }
  /// Sets the pivot.
  void SetPivot(Vector2 v) { pivot = v; }
  /// Offset of the pivot from its anchor reference point, in the parent's layout units.
  Vector2 AnchoredPosition() const { return anchoredPosition; }
  /// Sets the pivot's offset from its anchor reference point.
  void SetAnchoredPosition(Vector2 v) { anchoredPosition = v; }
  /// The size beyond what the anchors' span gives (the full size when both anchors coincide).
  Vector2 SizeDelta() const { return sizeDelta; }
  /// Sets the size beyond the anchors' span.
  void SetSizeDelta(Vector2 v) { sizeDelta = v; }

  /// The element's rectangle in its own units, relative to its pivot (before its scale).
  UiRect Rect() const;
  /// The rectangle's width in its own units.
  float RectWidth() const { return Rect().width; }
  /// The rectangle's height in its own units.
  float RectHeight() const { return Rect().height; }
  /// Sets the rectangle's size keeping the anchors (adjusts SizeDelta).
  void SetSize(Vector2 size);
  /// The rectangle's size in its own units.
  Vector2 Size() const { return Rect().Size(); }

  /// Local scale x/y of the object's Transform (the "rect scale").
  Vector2 Scale() const;
  /// Sets the local x/y scale of the object's Transform (z is kept).
  void SetScale(Vector2 scale);

  /// The rectangle on the canvas, scale applied: layout units, y up, origin bottom-left.
  UiRect CanvasRect() const;
  /// The rectangle in screen layout units (1080 x 1920, origin top-left, y down), as pointers and
  /// the renderer use them.
  UiRect LayoutRect() const;
  /// Maps a point in this element's local units (pivot origin, y up) to screen layout units.
  Vector2 LocalToLayout(Vector2 local) const;
  /// Screen layout units to this element's local units (pivot origin, y up).
  Vector2 LayoutToLocal(Vector2 layout) const;
  /// Layout units on screen per local unit (the product of the scales up the chain).
  Vector2 CanvasScale() const;

  /// The nearest ancestor RectTransform, or null at a canvas root.
  RectTransform* ParentRect() const;

  /// Table-driven maths behind Rect/CanvasRect: where a child with these settings lands inside a
  /// parent rectangle (parent-local units). Returns the child's pivot position and sets `size`.
  static Vector2 PlaceInParent(const UiRect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta,
                               Vector2& size);

 private:
  /// This element's local space on the canvas: canvas point = origin + local * scale.
  struct Frame {
    Vector2 origin{};
    Vector2 scale{1, 1};
  };
  Frame CanvasFrame() const;
  UiRect ParentLocalRect() const;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
