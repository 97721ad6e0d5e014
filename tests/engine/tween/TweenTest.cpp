/*
 * Follows single tweens from creation to their end on a headless runtime, where time moves when a
 * test says so. A tween reads its start value through the getter when it begins, writes through
 * the setter at each step, and runs its completion callback once it is through. The tests count
 * completions and watch x to tell completing, which jumps to the end and calls back, from killing,
 * which does neither. Others cover loops, tweens made or killed from callbacks, and tweens bound
 * to an object that is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/tween/Tween.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;

class TweenTest : public ::testing::Test {
 protected:
  // Linear, so that expected values are plain proportions of the time passed. It works on the
  // fixture's x, so two of them at once would write over each other.
  Engine::TweenHandle TweenX(float end, float duration) {
    return Tween::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  // RunFor moves in frames of 0.1 s; tests that need another length give it to Step.
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
  float x = 0.0f;
  int completions = 0;
};

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
  auto tween = TweenX(10.0f, 1.0f);
  x = 3.0f;  // changed after the call, before the first step
  runtime.Step(0.1f);
  // A tenth of the way from 3 to 10 is 3.7. Had the start been read when the tween was made, x
  // would be 1.
  EXPECT_NEAR(x, 3.7f, 1e-5f);
}

TEST_F(TweenTest, DelayedTweenCapturesItsStartValueWhenTheDelayEnds) {
  auto tween = TweenX(10.0f, 1.0f).SetDelay(0.5f);
  runtime.RunFor(0.3f);
  EXPECT_FALSE(tween.IsPlaying());
  x = 5.0f;
  runtime.RunFor(0.2f);
  // At 0.5 s the delay is used up exactly: the tween is playing but has covered no distance, so x
  // is still the 5 it has just captured.
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_FLOAT_EQ(x, 5.0f);
  runtime.RunFor(0.5f);
  EXPECT_NEAR(x, 7.5f, 1e-4f);
  runtime.RunFor(0.5f);
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ZeroDurationTweenTakesEffectAtTheNextStepNotAtTheCall) {
  auto tween = TweenX(1.0f, 0.0f).OnComplete([this] { ++completions; });
  EXPECT_FLOAT_EQ(x, 0.0f);
  // Even without a duration the tween stays active until a step has run it.
  EXPECT_TRUE(tween.IsActive());
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EndsOnTheFrameItsDurationIsReachedDespiteFloatSteps) {
  auto tween =
      Tween::To([this] { return x; }, [this](float v) { x = v; }, 1.0f, 0.2f).OnComplete([this] {
        ++completions;
      });
  // Nine steps reach 0.18 s, the tenth 0.2 s. Their sum may be slightly below the duration, and
  // without some tolerance the tween would need an eleventh step.
  for (int i = 0; i < 9; ++i) runtime.Step(0.02f);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(x, 1.0f);
  runtime.Step(0.02f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
  auto tween = Tween::To([this] { return x; }, [this](float v) { x = v; }, 1.0f, 1.0f);
  runtime.RunFor(0.5f);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75; a linear tween would give 0.5.
  EXPECT_NEAR(x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, CompleteLandsOnTheEndAndRunsTheCallbackOnce) {
  auto tween = TweenX(10.0f, 1.0f).OnComplete([this] { ++completions; });
  runtime.RunFor(0.3f);
  tween.Complete();
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  // The tween is already done, so this must neither call back again nor write to x, which the
  // value 4 set below would reveal.
  tween.Complete();
  x = 4.0f;
  runtime.RunFor(0.5f);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompleteBeforeTheStartCapturesAndLandsOnTheEnd) {
  std::vector<float> seen;
  auto tween = Tween::To([this] { return x; },
                         [&](float v) {
                           seen.push_back(v);
                           x = v;
                         },
                         2.0f, 1.0f)
                   .SetDelay(1.0f)
                   .OnComplete([this] { ++completions; });
  tween.Complete();
  // There is one write, the end value: the delay is skipped, and neither the start nor a value in
  // between is written.
  EXPECT_EQ(seen, (std::vector<float>{2.0f}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCallbacks) {
  auto tween = TweenX(10.0f, 1.0f).OnComplete([this] { ++completions; });
  runtime.RunFor(0.5f);
  tween.Kill();
  const float stoppedAt = x;
  runtime.RunFor(1.0f);
  EXPECT_NEAR(stoppedAt, 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(x, stoppedAt);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
  tween.Complete();  // inert once killed
  EXPECT_FLOAT_EQ(x, stoppedAt);
}

TEST_F(TweenTest, BoundTweenDiesWithItsObjectAndNeverTouchesItAgain) {
  auto& object = Engine::CreateObject("Mover");
  // Counts writes from the moment the flag is set, so those in the object's last frame don't
  // matter.
  int writesAfterDestruction = 0;
  bool destroyed = false;
  auto tween = Tween::To([this] { return x; },
                         [&](float v) {
                           if (destroyed) ++writesAfterDestruction;
                           x = v;
                         },
                         10.0f, 1.0f)
                   .BindTo(object)
                   .OnComplete([this] { ++completions; });
  runtime.RunFor(0.3f);
  object.Destroy();
  runtime.Step(0.1f);  // the object still exists during this frame and is destroyed at its end
  destroyed = true;
  // The tween outlasts its object by a moment: it is still active after that frame and ends in the
  // next step.
  EXPECT_TRUE(tween.IsActive());
  runtime.Step(0.1f);
  EXPECT_FALSE(tween.IsActive());
  tween.Complete();
  runtime.RunFor(1.0f);
  EXPECT_EQ(writesAfterDestruction, 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackThenComplete) {
  auto tween = TweenX(1.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([this] { ++completions; });
  std::vector<float> values;
  for (int i = 0; i < 8; ++i) {
    runtime.Step(0.25f);
    values.push_back(x);
  }
  // The first four steps climb to 1, the other four go back. Completion comes once, after both
  // loops, with x at its start value again.
  const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-5f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheFirstStartValue) {
  auto tween = TweenX(1.0f, 1.0f).SetLoops(2, LoopType::Restart);
  runtime.Step(0.5f);
  // This step crosses the end of the first loop with 0.5 s to spare, which goes into the second
  // loop and brings x halfway up from 0 again.
  runtime.Step(1.0f);
  EXPECT_NEAR(x, 0.5f, 1e-5f);
  runtime.Step(0.5f);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompleteOnAnEndlessYoyoEndsAtTheEndValue) {
  auto tween =
      TweenX(1.0f, 1.0f).SetLoops(Engine::INFINITE_LOOPS, LoopType::Yoyo).OnComplete([this] {
        ++completions;
      });
  // An endless tween has no total length and reports a negative one, so the sign must be looked at
  // before calculating with it.
  EXPECT_LT(tween.TotalDuration(), 0.0f);
  // Five loops of 1 s are done and the sixth, a backward one, is half through.
  runtime.RunFor(5.5f);  // on a way back
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  EXPECT_TRUE(tween.IsActive());
  tween.Complete();
  // With no last loop to decide the direction, completing lands on the end value, even from a way
  // back.
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensDuringAStep) {
  float y = 0.0f;
  // Both handles start empty so that the callback can refer to them; victim gets its tween before
  // the first step runs.
  Engine::TweenHandle victim;
  Engine::TweenHandle late;
  auto first = TweenX(1.0f, 0.1f).OnComplete([&] {
    victim.Kill();
    late = Tween::To([&] { return y; }, [&](float v) { y = v; }, -5.0f, 0.0f);
  });
  // Made after `first`, so it would run after it in the same step: killed before its turn, it
  // never moves.
  victim = Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(late.IsActive());  // made during the step: begins at the next one
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(y, -5.0f);
}

TEST_F(TweenTest, TweenMadeDuringAStepWaitsForTheNextStep) {
  Engine::TweenHandle inner;
  auto outer = TweenX(1.0f, 0.0f).OnComplete([&] {
    inner = Tween::To([this] { return x; }, [this](float v) { x = v; }, 3.0f, 0.0f);
  });
  runtime.Step(0.1f);
  // With a duration of 0 the inner tween could finish at once. That x is 1 and not 3 shows that it
  // was left out of the running step.
  EXPECT_FLOAT_EQ(x, 1.0f);
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(x, 3.0f);
}

TEST_F(TweenTest, AngleTweenTurnsTheShortestWayAndLandsOnTheAngleAskedFor) {
  struct Case {
    float from;
    float to;
    float halfway;
  };
  // From 350 to 10 the short way is 20 degrees up, so halfway is 360. From 10 to 350 it is 20
  // down, passing 0, and from -170 to 170 it is 20 down, passing -180.
  for (const Case c : {Case{179.0f, 0.0f, 89.5f}, Case{350.0f, 10.0f, 360.0f},
                       Case{10.0f, 350.0f, 0.0f}, Case{-170.0f, 170.0f, -180.0f}}) {
    SCOPED_TRACE(c.from);
    float angle = c.from;
    auto tween = Tween::ToAngle([&] { return angle; }, [&](float v) { angle = v; }, c.to, 1.0f)
                     .SetEase(Ease::Linear);
    runtime.Step(0.5f);
    EXPECT_NEAR(angle, c.halfway, 1e-3f);
    runtime.Step(0.5f);
    // The turn from 350 would arrive at 370, but the value left behind has to be the 10 that was
    // asked for.
    EXPECT_FLOAT_EQ(angle, c.to);
  }
}

TEST_F(TweenTest, RelativeAndFromTweensMeasureFromTheValueFoundAtTheStart) {
  x = 4.0f;
  // Relative makes the end value an offset from the start: 4 + -4 = 0, where an absolute tween
  // would end at -4.
  auto relative = TweenX(-4.0f, 1.0f).SetRelative();
  runtime.Step(1.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);

  Engine::Vector3 p{1, 2, 3};
  // The given value is the start here, and the one found when the tween begins is the end: p runs
  // from zero back to (1, 2, 3).
  auto from = Tween::From<Engine::Vector3>([&] { return p; }, [&](Engine::Vector3 v) { p = v; },
                                           Engine::Vector3{0, 0, 0}, 1.0f)
                  .SetEase(Ease::Linear);
  runtime.Step(0.5f);
  EXPECT_NEAR(p.x, 0.5f, 1e-5f);
  EXPECT_NEAR(p.z, 1.5f, 1e-5f);
  runtime.Step(0.5f);
  EXPECT_EQ(p, (Engine::Vector3{1, 2, 3}));
}

TEST_F(TweenTest, VectorAndColourTweensBlendEveryComponent) {
  Engine::Color c = Engine::Color::Clear();
  Engine::Vector2 v{0, 0};
  // The value type follows from the end value.
  auto colour = Tween::To([&] { return c; }, [&](Engine::Color value) { c = value; },
                          Engine::Color::White(), 1.0f)
                    .SetEase(Ease::Linear);
  auto vector = Tween::To([&] { return v; }, [&](Engine::Vector2 value) { v = value; },
                          Engine::Vector2{4, -8}, 1.0f)
                    .SetEase(Ease::Linear);
  runtime.Step(0.25f);
  // A quarter of the way from all zeros to white, alpha included. A colour whose alpha was left
  // out would stay invisible.
  EXPECT_NEAR(c.r, 0.25f, 1e-5f);
  EXPECT_NEAR(c.a, 0.25f, 1e-5f);
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v.y, -2.0f, 1e-5f);
}

TEST_F(TweenTest, KillTweensOfAndKillAllStopEverythingWithoutCallbacks) {
  auto& a = Engine::CreateObject("A");
  auto bound = TweenX(1.0f, 1.0f).BindTo(a).OnComplete([this] { ++completions; });
  float y = 0.0f;
  auto other = Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
  // Ends what is bound to this object and leaves the unbound tween to KillAll.
  Tween::KillTweensOf(a);
  EXPECT_FALSE(bound.IsActive());
  EXPECT_TRUE(other.IsActive());
  Tween::KillAll();
  EXPECT_FALSE(other.IsActive());
  runtime.RunFor(2.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  EXPECT_EQ(completions, 0);
  // Killed tweens also have to leave the runtime's list, not just stop writing.
  EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, EmptyHandleIsInert) {
  // A handle without a tween accepts the same calls and still chains, so callers need not test it
  // first.
  Engine::TweenHandle none;
  none.SetEase(Ease::OutBack).SetDelay(1.0f).OnComplete([this] { ++completions; });
  none.Complete();
  none.Kill();
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ACallbackThatDestroysTheBoundObjectEndsEverythingBoundToItAtTheFrameEnd) {
  auto& object = Engine::CreateObject("Mover");
  int writesAfterDestruction = 0;
  bool destroyed = false;
  // Used by both tweens, so one counter catches a late write from either.
  const auto set = [&](float v) {
    if (destroyed) ++writesAfterDestruction;
    x = v;
  };
  Engine::TweenHandle followUp;
  auto first = Tween::To([this] { return x; }, set, 1.0f, 0.1f).BindTo(object).OnComplete([&] {
    ++completions;
    // The object is marked here and goes at the end of the frame.
    object.Destroy();
    // Still there while the callback runs: a new tween may be bound to it.
    followUp = Tween::To([this] { return x; }, set, 5.0f, 0.0f).BindTo(object).OnComplete([this] {
      ++completions;
    });
  });
  runtime.Step(0.1f);
  destroyed = true;
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(x, 1.0f);
  runtime.RunFor(0.5f);
  EXPECT_FALSE(followUp.IsActive());
  EXPECT_EQ(writesAfterDestruction, 0);
  // Only the first tween has called back. The follow-up was made during a step and had to wait for
  // the next one, by which time its object was gone.
  EXPECT_EQ(completions, 1);
}

}  // namespace
