/*
 * Samples the easing curves where the right value is known: at both ends, in the middle of the
 * in-out curves and at a table of single points. Inside the loops SCOPED_TRACE adds the enum's
 * number to a failure, which tells which curve went wrong.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;

// Kept by hand: an ease that is not listed here is left out of the checks at the ends.
const std::vector<Ease> ALL_EASES = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,    Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
  for (Ease ease : ALL_EASES) {
    SCOPED_TRACE(static_cast<int>(ease));
    // The ends are compared exactly, since a tween relies on them to land on its end value without
    // a rounding remainder.
    EXPECT_EQ(Engine::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Engine::Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Engine::Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Engine::Evaluate(ease, 1.5f), 1.0f);
    // No jump at the clamped ends: the curve itself meets them (circ is steep there).
    EXPECT_NEAR(Engine::Evaluate(ease, 1e-6f), 0.0f, 0.01f);
    // InCirc is still about 0.0014 short here, because 1 - t * t is near 2e-6 and the curve takes
    // its root. The slack of 0.01 covers that.
    EXPECT_NEAR(Engine::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(EaseTest, InOutCurvesPassThroughTheMiddle) {
  for (Ease ease :
       {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
        Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(Engine::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(EaseTest, MidpointsMatchTheStandardCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375,
  // and InExpo at 0.5 is 2^-5 = 0.03125. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      // Back overshoots: past the end on the way out, below the start on the way in.
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      // Bounce touches the end at 1/2.75 and bounces back.
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Engine::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseTest, DefaultEasingIsOutQuad) {
  // Tweens that set no easing depend on this, so changing it changes how they move.
  EXPECT_EQ(Engine::DEFAULT_EASE, Ease::OutQuad);
}

}  // namespace
