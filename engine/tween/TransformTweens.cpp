#include "engine/tween/TransformTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Engine::Tweens {

// The getters and setters hold the transform by reference: the binding guarantees they are never
// called once its object is gone.

TweenHandle Move(Transform& transform, Vector3 to, float duration) {
  return Tween::To<Vector3>([&transform] { return transform.Position(); },
                            [&transform](Vector3 p) { transform.SetPosition(p); }, to, duration)
      .BindTo(transform.Object());
}

TweenHandle MoveX(Transform& transform, float x, float duration) {
  return Tween::To<float>([&transform] { return transform.Position().x; },
                          [&transform](float v) {
                            Vector3 p = transform.Position();
                            p.x = v;
                            transform.SetPosition(p);
                          },
                          x, duration)
      .BindTo(transform.Object());
}

TweenHandle MoveY(Transform& transform, float y, float duration) {
  return Tween::To<float>([&transform] { return transform.Position().y; },
                          [&transform](float v) {
                            Vector3 p = transform.Position();
                            p.y = v;
                            transform.SetPosition(p);
                          },
                          y, duration)
      .BindTo(transform.Object());
}

TweenHandle LocalMove(Transform& transform, Vector3 to, float duration) {
  return Tween::To<Vector3>([&transform] { return transform.LocalPosition(); },
                            [&transform](Vector3 p) { transform.SetLocalPosition(p); }, to,
                            duration)
      .BindTo(transform.Object());
}

TweenHandle LocalMoveX(Transform& transform, float x, float duration) {
  return Tween::To<float>([&transform] { return transform.LocalPosition().x; },
                          [&transform](float v) {
                            Vector3 p = transform.LocalPosition();
                            p.x = v;
                            transform.SetLocalPosition(p);
                          },
                          x, duration)
      .BindTo(transform.Object());
}

TweenHandle LocalMoveY(Transform& transform, float y, float duration) {
  return Tween::To<float>([&transform] { return transform.LocalPosition().y; },
                          [&transform](float v) {
                            Vector3 p = transform.LocalPosition();
                            p.y = v;
                            transform.SetLocalPosition(p);
                          },
                          y, duration)
      .BindTo(transform.Object());
}

TweenHandle Scale(Transform& transform, Vector3 to, float duration) {
  return Tween::To<Vector3>([&transform] { return transform.LocalScale(); },
                            [&transform](Vector3 s) { transform.SetLocalScale(s); }, to, duration)
      .BindTo(transform.Object());
}

TweenHandle Scale(Transform& transform, float uniform, float duration) {
  return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

TweenHandle LocalRotate(Transform& transform, float degrees, float duration) {
  return Tween::ToAngle([&transform] { return transform.LocalRotation(); },
                        [&transform](float d) { transform.SetLocalRotation(d); }, degrees, duration)
      .BindTo(transform.Object());
}

}  // namespace Engine::Tweens
