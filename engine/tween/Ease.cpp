/*
 * Computes eased progress from linear progress with one closed formula per curve. Evaluate settles
 * both ends itself and passes only values strictly between 0 and 1 to Curve. The formulas rely on
 * that range: some miss 0 or 1 slightly at the ends, and the circular ones need it to keep their
 * square roots real.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;
// The in-out form halves its result, so it needs a larger constant to keep the overshoot at about
// 0.1, the same as BACK gives in the one-sided curves.
constexpr float BACK_IN_OUT = BACK * 1.525f;

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) {
  return Power(t, n);
}
// The in-curve turned about the centre: t = 0.5 with n = 3 gives 1 - 0.125 = 0.875.
float OutPower(float t, int n) {
  return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
  // The factor 2^(n-1) makes both halves meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t =
  // 0.75 gives 0.875.
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas that join at height 1, since N equals D squared. After the first reaches 1 at t =
// 1 / D, the others dip to 0.75, 0.9375 and 0.984375, each `t -=` moving the low point to zero.
float OutBounce(float t) {
  constexpr float N = 7.5625f;
  constexpr float D = 2.75f;
  if (t < 1.0f / D) return N * t * t;
  if (t < 2.0f / D) {
    t -= 1.5f / D;
    return N * t * t + 0.75f;
  }
  if (t < 2.5f / D) {
    t -= 2.25f / D;
    return N * t * t + 0.9375f;
  }
  t -= 2.625f / D;
  return N * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
      return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      // At t = 0 this would give 2^-10, about 0.001, which is why Evaluate handles the ends.
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    case Ease::InBack:
      // Dips to about -0.1 near t = 0.42, so callers must accept progress outside 0..1.
      return (BACK + 1.0f) * t * t * t - BACK * t * t;
    case Ease::OutBack:
      return 1.0f + (BACK + 1.0f) * Power(t - 1.0f, 3) + BACK * Power(t - 1.0f, 2);
    case Ease::InOutBack:
      return t < 0.5f
                 ? (Power(2.0f * t, 2) * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) / 2.0f
                 : (Power(2.0f * t - 2.0f, 2) *
                        ((BACK_IN_OUT + 1.0f) * (2.0f * t - 2.0f) + BACK_IN_OUT) +
                    2.0f) /
                       2.0f;
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) *
             std::sin((10.0f * t - 10.75f) * (2.0f * PI / 3.0f));
    case Ease::OutElastic:
      // The wave repeats every 0.3 of t while its height shrinks as 2^(-10t).
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
      // Both halves share this wave. At t = 0.5 it is -1, so each half gives 0.5 there.
      const float s = std::sin((20.0f * t - 11.125f) * (2.0f * PI / 4.5f));
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value that matches no enumerator, which is then eased linearly.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Exact ends: a tween's last frame must land on its end value, not a rounding error away.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

}  // namespace Engine
