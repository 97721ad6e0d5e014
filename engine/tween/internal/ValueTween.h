#pragma once
#include <cmath>
#include <concepts>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/TweenNode.h"

namespace Engine {

namespace TweenMath {
/// Component-wise sum, used by relative tweens.
inline float Add(float a, float b) {
  return a + b;
}
/// Component-wise sum of two vectors.
inline Vector2 Add(Vector2 a, Vector2 b) {
  return a + b;
}
/// Component-wise sum of two vectors.
inline Vector3 Add(Vector3 a, Vector3 b) {
  return a + b;
}
/// Channel-wise sum of two colours, alpha included.
inline Color Add(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
/// `to - from` in degrees, folded into -180..180 so that the turn goes the shortest way.
inline float ShortestTurn(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}
}  // namespace TweenMath

/// Engine-internal: a tween of one value through a getter and a setter. The start value is read
/// when the tween starts playing; with `fromMode` the given value is the start and the value found
/// at the start becomes the end; with `angle` (float only) the value turns the shortest way.
template <Tweenable T>
class ValueTween final : public TweenNode {
 public:
  /// `target` is the end value (the start value with `fromMode`); `duration` in seconds.
  ValueTween(std::function<T()> get, std::function<void(T)> set, T target, float duration,
             bool fromMode = false, bool angle = false)
      : get(std::move(get)),
        set(std::move(set)),
        target(target),
        duration(duration > 0.0f ? duration : 0.0),
        fromMode(fromMode),
        angle(angle) {}

  /// See TweenNode.
  double PassDuration() const override { return duration; }
  /// See TweenNode.
  void MakeRelative() override { relative = true; }
  /// See TweenNode.
  void SetEase(Ease e) override { ease = e; }

  /// Reads the value through the getter and fixes both ends.
  void OnStart() override {
    const T found = get();
    if (fromMode) {
      start = relative ? TweenMath::Add(found, target) : target;
      end = found;
    } else {
      start = found;
      end = relative ? TweenMath::Add(found, target) : target;
    }
    if constexpr (std::same_as<T, float>) {
      if (angle) end = start + TweenMath::ShortestTurn(start, end);
    }
  }

  /// Writes the start value.
  void RenderStart() override { set(start); }

  /// Writes the eased value for `pos` seconds into pass `loop` (backwards on a yoyo way back).
  void Render(int loop, double pos, bool) override {
    const bool forward = Looping == LoopType::Restart || loop % 2 == 0;
    float progress = 1.0f;
    if (duration > 0.0) progress = static_cast<float>(pos / duration);
    if (!forward) progress = 1.0f - progress;
    const float eased = Evaluate(ease, progress);
    if (eased == 1.0f) {
      set(EndValue());
    } else if (eased == 0.0f) {
      set(start);
    } else {
      set(Lerp(start, end, eased));
    }
  }

 private:
  // An angle lands on the angle asked for, not on its shortest-way equivalent (350 -> 10 ends at
  // 10, not 370), so that a caller reading the value back sees what it set.
  T EndValue() const {
    if constexpr (std::same_as<T, float>) {
      if (angle && !fromMode && !relative) return target;
    }
    return end;
  }

  std::function<T()> get;
  std::function<void(T)> set;
  T target{};
  T start{};
  T end{};
  double duration = 0;
  Ease ease = DEFAULT_EASE;
  bool fromMode = false;
  bool angle = false;
  bool relative = false;
};

}  // namespace Engine
