/*
 * Builds tweens that move one property of a UI element from a getter through a setter to a target
 * value over a duration. Each is bound to the element's scene object, and the handle is returned
 * to the caller. Two tweens may run on one element as long as they write different properties or
 * axes.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

namespace Engine::Tweens {

// The getters and setters hold the element by reference: the binding guarantees they are never
// called once its object is gone.

TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float duration) {
  return Tween::To<Vector2>([&rect] { return rect.AnchoredPosition(); },
                            [&rect](Vector2 v) { rect.SetAnchoredPosition(v); }, to, duration)
      .BindTo(rect.Object());
}

TweenHandle AnchorPosX(RectTransform& rect, float x, float duration) {
  return Tween::To<float>([&rect] { return rect.AnchoredPosition().x; },
                          [&rect](float v) {
                            // The other axis is read afresh at each step, so an X tween and a Y
                            // tween can run together without undoing each other. A value captured
                            // at the start would pin y for the whole tween.
                            rect.SetAnchoredPosition({v, rect.AnchoredPosition().y});
                          },
                          x, duration)
      .BindTo(rect.Object());
}

TweenHandle AnchorPosY(RectTransform& rect, float y, float duration) {
  return Tween::To<float>([&rect] { return rect.AnchoredPosition().y; },
                          [&rect](float v) {
                            rect.SetAnchoredPosition({rect.AnchoredPosition().x, v});
                          },
                          y, duration)
      .BindTo(rect.Object());
}

TweenHandle SizeDelta(RectTransform& rect, Vector2 to, float duration) {
  return Tween::To<Vector2>([&rect] { return rect.SizeDelta(); },
                            [&rect](Vector2 v) { rect.SetSizeDelta(v); }, to, duration)
      .BindTo(rect.Object());
}

TweenHandle RectScale(RectTransform& rect, Vector2 to, float duration) {
  return Tween::To<Vector2>([&rect] { return rect.Scale(); },
                            [&rect](Vector2 v) { rect.SetScale(v); }, to, duration)
      .BindTo(rect.Object());
}

TweenHandle RectScaleX(RectTransform& rect, float x, float duration) {
  return Tween::To<float>([&rect] { return rect.Scale().x; },
                          [&rect](float v) {
                            // Keeps the current y scale, so only the width is stretched.
                            rect.SetScale({v, rect.Scale().y});
                          },
                          x, duration)
      .BindTo(rect.Object());
}

// Changes one group value that is multiplied into everything below it, leaving the graphics' own
// colours as they are.
TweenHandle Fade(GroupFader& group, float to, float duration) {
  return Tween::To<float>([&group] { return group.Alpha; }, [&group](float v) { group.Alpha = v; },
                          to, duration)
      .BindTo(group.Object());
}

// Writes the whole colour, alpha included, so it competes with an alpha fade running on the same
// graphic.
TweenHandle ColorTo(UiGraphic& graphic, Color to, float duration) {
  return Tween::To<Color>([&graphic] { return graphic.GetColor(); },
                          [&graphic](Color c) { graphic.SetColor(c); }, to, duration)
      .BindTo(graphic.Object());
}

// Fades this graphic alone; its children keep their alpha, unlike with the group overload.
TweenHandle Fade(UiGraphic& graphic, float to, float duration) {
  return Tween::To<float>([&graphic] { return graphic.GetAlpha(); },
                          [&graphic](float a) { graphic.SetAlpha(a); }, to, duration)
      .BindTo(graphic.Object());
}

}  // namespace Engine::Tweens
