/*
 * Starts tweens on UI elements by handing a getter, a setter, an end value and a duration to the
 * generic property tweens. Whole values go through Property, single components through
 * PropertyAxis. No state is kept here; the caller gets the handle.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/PropertyTween.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

namespace Engine::Tweens {

TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float duration) {
  return Property<Vector2>(rect, &RectTransform::AnchoredPosition,
                           &RectTransform::SetAnchoredPosition, to, duration);
}

// `&Vector2::x` picks the component to drive, while the getter and setter still belong to the
// whole anchored position.
TweenHandle AnchorPosX(RectTransform& rect, float x, float duration) {
  return PropertyAxis(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                      &Vector2::x, x, duration);
}

TweenHandle AnchorPosY(RectTransform& rect, float y, float duration) {
  return PropertyAxis(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                      &Vector2::y, y, duration);
}

TweenHandle SizeDelta(RectTransform& rect, Vector2 to, float duration) {
  return Property<Vector2>(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, to,
                           duration);
}

TweenHandle RectScale(RectTransform& rect, Vector2 to, float duration) {
  return Property<Vector2>(rect, &RectTransform::Scale, &RectTransform::SetScale, to, duration);
}

TweenHandle RectScaleX(RectTransform& rect, float x, float duration) {
  return PropertyAxis(rect, &RectTransform::Scale, &RectTransform::SetScale, &Vector2::x, x,
                      duration);
}

TweenHandle Fade(GroupFader& group, float to, float duration) {
  return Property<float>(group, &GroupFader::Alpha, &GroupFader::Alpha, to, duration);
}

// The colour's alpha is driven too, so this and a Fade running on the same graphic would both work
// on its alpha.
TweenHandle ColorTo(UiGraphic& graphic, Color to, float duration) {
  return Property<Color>(graphic, &UiGraphic::GetColor, &UiGraphic::SetColor, to, duration);
}

TweenHandle Fade(UiGraphic& graphic, float to, float duration) {
  return Property<float>(graphic, &UiGraphic::GetAlpha, &UiGraphic::SetAlpha, to, duration);
}

}  // namespace Engine::Tweens
