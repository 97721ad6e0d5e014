/*
 * Makes each tween as a ValueTween node, gives it to the TweenRunner that is current at the time
 * of the call, and returns a handle that only observes it. To, From and ToAngle differ just in the
 * flags they pass to the node. The kill calls go straight to the current runner.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/tween/TweenRunner.h"
#include "engine/tween/internal/ValueTween.h"

namespace Engine {

namespace {

// The runner receives the owning pointer and the caller a weak one, so dropping the handle does
// not stop the tween. The weak pointer has to be made before the move empties `node`.
TweenHandle Add(std::shared_ptr<TweenNode> node) {
  std::weak_ptr<TweenNode> weak = node;
  TweenRunner::Current().Add(std::move(node));
  return TweenHandle(std::move(weak));
}

}  // namespace

// T is deduced from `end` alone, since type_identity_t keeps the two functions out of deduction;
// that lets callers pass plain lambdas. The body is visible only in this source file, so other
// files link against the instantiations below.
template <Tweenable T>
TweenHandle Tween::To(std::type_identity_t<std::function<T()>> get,
                      std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
  return Add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration));
}

// The final `true` marks `from` as the value to begin at: with the property at 5 and `from` at 2,
// the tween plays from 2 to 5.
template <Tweenable T>
TweenHandle Tween::From(std::type_identity_t<std::function<T()>> get,
                        std::type_identity_t<std::function<void(T)>> set, T from, float duration) {
  return Add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), from, duration, true));
}

// Tweenable names exactly these four types, so every To and From a caller can write is here.
template TweenHandle Tween::To<float>(std::function<float()>, std::function<void(float)>, float,
                                      float);
template TweenHandle Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>,
                                        Vector2, float);
template TweenHandle Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>,
                                        Vector3, float);
template TweenHandle Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                      float);
template TweenHandle Tween::From<float>(std::function<float()>, std::function<void(float)>, float,
                                        float);
template TweenHandle Tween::From<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>,
                                          Vector2, float);
template TweenHandle Tween::From<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>,
                                          Vector3, float);
template TweenHandle Tween::From<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                        float);

// The last two flags are reverse, off as in To, and shortest-way turning, which only this function
// switches on.
TweenHandle Tween::ToAngle(std::function<float()> get, std::function<void(float)> set,
                           float endDegrees, float duration) {
  return Add(std::make_shared<ValueTween<float>>(std::move(get), std::move(set), endDegrees,
                                                 duration, false, true));
}

// A tween inside a sequence ignores Kill, so stopping it means killing its sequence.
void Tween::KillTweensOf(const SceneObject& object) {
  TweenRunner::Current().KillTweensOf(object);
}

void Tween::KillAll() {
  TweenRunner::Current().KillAll();
}

}  // namespace Engine
