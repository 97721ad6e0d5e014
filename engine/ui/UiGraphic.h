#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class RectTransform;
class UiPainter;

/// Something a canvas draws in its element's rectangle: the base of UiImage and UiText. A graphic
/// with `RaycastTarget` is what pointers hit (the event then goes to the nearest pointer handler
/// at or above it).
class UiGraphic : public Component {
 public:
  /// White, untinted, a raycast target.
  UiGraphic() { SetWantsUpdate(false); }

  /// The graphic's own colour, alpha included.
  Color GetColor() const { return color; }
  /// Sets the colour, alpha included.
  void SetColor(Color c) { color = c; }
  /// The colour's alpha.
  float GetAlpha() const { return color.a; }
  /// Sets the alpha, the colour kept.
  void SetAlpha(float a) { color.a = a; }
  /// Multiplies the colour; set by a button's colour transition, white otherwise.
  Color GetTint() const { return tint; }
  /// Sets the tint (buttons do it for their look).
  void SetTint(Color c) { tint = c; }

  /// Whether pointers hit this graphic.
  bool RaycastTarget = true;

  /// The RectTransform on the same object, or null (a graphic without one draws nothing).
  RectTransform* Rect() const;
  /// Colour × tint × `groupAlpha`: what the quads are drawn with.
  Color DrawColor(float groupAlpha) const;

  /// Appends this graphic's quads; called by the UI system while collecting a frame's draw list.
  virtual void Paint(UiPainter& painter, float groupAlpha) const = 0;

 private:
  Color color = Color::White();
  Color tint = Color::White();
};

}  // namespace Engine
