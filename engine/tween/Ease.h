#pragma once

namespace Engine {

/// The standard easing curves: each maps linear progress 0..1 to eased progress, 0 at 0 and 1 at 1
/// (Back and Elastic overshoot in between).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The easing of every tween that names none.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// Eased progress of `ease` at linear progress `t`; `t` is clamped to 0..1 and the ends are exact.
float Evaluate(Ease ease, float t);

}  // namespace Engine
