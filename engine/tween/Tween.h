#pragma once
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class SceneObject;

/// The value types a tween can drive (each is instantiated once, in Tween.cpp).
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

/// Makes tweens. Every tween belongs to the current TweenRunner from the moment it is made and
/// begins at the next tween step (frame phase 6): it reads its start value then, or after its
/// delay, never at the call. A tween of 0 s sets its end value at that next step. Values are read
/// and written only through the getter and setter; durations are seconds.
class Tween {
 public:
  /// Tweens a value from what `get` returns when the tween starts to `end` over `duration` s.
  template <Tweenable T>
  static TweenHandle To(std::type_identity_t<std::function<T()>> get,
                        std::type_identity_t<std::function<void(T)>> set, T end, float duration);
  /// Float overload, so that `To(get, set, 1, 0.5f)` works with an integer literal.
  static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end,
                        float duration) {
    return To<float>(std::move(get), std::move(set), end, duration);
  }
  /// Tweens from `from` back to the value `get` returns when the tween starts.
  template <Tweenable T>
  static TweenHandle From(std::type_identity_t<std::function<T()>> get,
                          std::type_identity_t<std::function<void(T)>> set, T from, float duration);
  /// Turns an angle in degrees to `endDegrees` the shortest way round (at most 180 degrees); it
  /// lands exactly on `endDegrees`.
  static TweenHandle ToAngle(std::function<float()> get, std::function<void(float)> set,
                             float endDegrees, float duration);

  /// Kills, without callbacks, every top-level tween and sequence bound to `object`.
  static void KillTweensOf(const SceneObject& object);
  /// Kills every tween and sequence of the current runner, without callbacks.
  static void KillAll();
};

}  // namespace Engine
