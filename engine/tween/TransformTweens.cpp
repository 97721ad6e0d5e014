/*
 * Builds tweens that read and write one Transform property through a getter and setter pair. The
 * pair goes to Tween::To or Tween::ToAngle, directly or through a helper, which registers the
 * tween with the current runner, so one must exist. BindTo then ties the tween to the transform's
 * object.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Engine::Tweens {

// The getters and setters hold the transform by reference: the binding guarantees they are never
// called once its object is gone.

namespace {

// One axis of the world or local position; the others stay free for tweens of their own.
TweenHandle AxisTween(Transform& transform, float Vector3::*axis, bool local, float to,
                      float duration) {
  // Returns the position by value, and captures `local` by value because the lambda outlives this
  // call.
  auto get = [&transform, local] {
    return local ? transform.LocalPosition() : transform.Position();
  };
  return Tween::To<float>([get, axis] { return get().*axis; },
                          [&transform, get, axis, local](float v) {
                            // Read afresh at each write: if another tween has just set y to 3,
                            // writing x 5 gives (5, 3) instead of restoring an old y.
                            Vector3 p = get();
                            p.*axis = v;
                            if (local)
                              transform.SetLocalPosition(p);
                            else
                              transform.SetPosition(p);
                          },
                          to, duration)
      .BindTo(transform.Object());
}

}  // namespace

TweenHandle Move(Transform& transform, Vector3 to, float duration) {
  // Writes all three axes, so a MoveX running beside it competes for x; of two top-level tweens,
  // the one made later writes last.
  return Tween::To<Vector3>([&transform] { return transform.Position(); },
                            [&transform](Vector3 p) { transform.SetPosition(p); }, to, duration)
      .BindTo(transform.Object());
}

TweenHandle MoveX(Transform& transform, float x, float duration) {
  return AxisTween(transform, &Vector3::x, false, x, duration);
}

TweenHandle MoveY(Transform& transform, float y, float duration) {
  return AxisTween(transform, &Vector3::y, false, y, duration);
}

TweenHandle LocalMove(Transform& transform, Vector3 to, float duration) {
  return Tween::To<Vector3>([&transform] { return transform.LocalPosition(); },
                            [&transform](Vector3 p) { transform.SetLocalPosition(p); }, to,
                            duration)
      .BindTo(transform.Object());
}

TweenHandle LocalMoveX(Transform& transform, float x, float duration) {
  return AxisTween(transform, &Vector3::x, true, x, duration);
}

TweenHandle LocalMoveY(Transform& transform, float y, float duration) {
  return AxisTween(transform, &Vector3::y, true, y, duration);
}

TweenHandle Scale(Transform& transform, Vector3 to, float duration) {
  return Tween::To<Vector3>([&transform] { return transform.LocalScale(); },
                            [&transform](Vector3 s) { transform.SetLocalScale(s); }, to, duration)
      .BindTo(transform.Object());
}

TweenHandle Scale(Transform& transform, float uniform, float duration) {
  // Each axis starts from its own scale: going from (1, 3, 1) to 2, half eased progress gives
  // (1.5, 2.5, 1.5).
  return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

TweenHandle LocalRotate(Transform& transform, float degrees, float duration) {
  // From 350 to 10 the setter receives values rising towards 370 and then 10 at the end, so it
  // must accept angles above 360.
  return Tween::ToAngle([&transform] { return transform.LocalRotation(); },
                        [&transform](float d) { transform.SetLocalRotation(d); }, degrees, duration)
      .BindTo(transform.Object());
}

}  // namespace Engine::Tweens
