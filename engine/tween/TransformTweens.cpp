/*
 * Names the getter and setter pair of a Transform property and leaves the rest to the
 * PropertyTween templates, which create the tween, register it and bind it to the transform's
 * object. Nothing is read or written during the call itself; the start value is taken when the
 * tween starts.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/PropertyTween.h"

namespace Engine::Tweens {

// Writes all three components at every step, so it would overwrite a MoveX or MoveY running on the
// same transform.
TweenHandle Move(Transform& transform, Vector3 to, float duration) {
  return Property<Vector3>(transform, &Transform::Position, &Transform::SetPosition, to, duration);
}

// Reads the position again before each write and replaces only x, which lets it run beside a
// MoveY.
TweenHandle MoveX(Transform& transform, float x, float duration) {
  return PropertyAxis(transform, &Transform::Position, &Transform::SetPosition, &Vector3::x, x,
                      duration);
}

TweenHandle MoveY(Transform& transform, float y, float duration) {
  return PropertyAxis(transform, &Transform::Position, &Transform::SetPosition, &Vector3::y, y,
                      duration);
}

TweenHandle LocalMove(Transform& transform, Vector3 to, float duration) {
  return Property<Vector3>(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, to,
                           duration);
}

TweenHandle LocalMoveX(Transform& transform, float x, float duration) {
  return PropertyAxis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition,
                      &Vector3::x, x, duration);
}

TweenHandle LocalMoveY(Transform& transform, float y, float duration) {
  return PropertyAxis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition,
                      &Vector3::y, y, duration);
}

TweenHandle Scale(Transform& transform, Vector3 to, float duration) {
  return Property<Vector3>(transform, &Transform::LocalScale, &Transform::SetLocalScale, to,
                           duration);
}

TweenHandle Scale(Transform& transform, float uniform, float duration) {
  return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

// Goes through AngleProperty because a plain float tween from 350 to 10 would turn back 340
// degrees instead of on by 20.
TweenHandle LocalRotate(Transform& transform, float degrees, float duration) {
  return AngleProperty(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, degrees,
                       duration);
}

}  // namespace Engine::Tweens
