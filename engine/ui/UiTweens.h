#pragma once
// Tween shortcuts for UI elements. Each returns a handle already bound to the element's scene
// object, so the tween dies with it. Positions and sizes are layout units; alphas 0..1.
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class GroupFader;
class RectTransform;
class UiGraphic;
}  // namespace Engine

namespace Engine::Tweens {

/// Anchored position to `to`.
TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float duration);
/// Anchored x to `x`; y is left alone.
TweenHandle AnchorPosX(RectTransform& rect, float x, float duration);
/// Anchored y to `y`; x is left alone.
TweenHandle AnchorPosY(RectTransform& rect, float y, float duration);
/// Size delta to `to` (the size itself when both anchors coincide).
TweenHandle SizeDelta(RectTransform& rect, Vector2 to, float duration);
/// The rectangle's scale (its object's local x/y scale) to `to`.
TweenHandle RectScale(RectTransform& rect, Vector2 to, float duration);
/// The rectangle's horizontal scale to `x`.
TweenHandle RectScaleX(RectTransform& rect, float x, float duration);
/// The group's alpha to `to`.
TweenHandle Fade(GroupFader& group, float to, float duration);
/// An image's or a text's colour (alpha included) to `to`.
TweenHandle ColorTo(UiGraphic& graphic, Color to, float duration);
/// An image's or a text's alpha to `to`, its colour kept.
TweenHandle Fade(UiGraphic& graphic, float to, float duration);

}  // namespace Engine::Tweens
