/*
 * Checks the timeline a Sequence builds from tweens, intervals, callbacks and other sequences,
 * mostly by running a headless main loop in 0.05 s frames. The fixture holds the runtime, a float
 * x that TweenX drives, and a log that the callbacks made by Mark append to. Logged times are
 * those of the main loop, so an entry carries the time of the frame that reached it, which may be
 * later than its place on the timeline. Tweens handed to a sequence are driven by it and no longer
 * run by themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;

class SequenceTest : public ::testing::Test {
 protected:
  // Only the end value is fixed here; the start is read through the getter once the tween begins.
  // Linear easing keeps the values in between easy to work out.
  Engine::TweenHandle TweenX(float end, float duration) {
    return Tween::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  // "name@milliseconds" at the current main-loop time.
  std::function<void()> Mark(std::string name) {
    // The name is copied because the callback runs long after Mark has returned. Rounding to
    // milliseconds hides the small error of summed frame times.
    return [this, name] {
      log.push_back(name + "@" + std::to_string(std::lround(runtime.Time() * 1000.0)));
    };
  }

  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.05f)};
  float x = 0.0f;
  std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedTweensCarryTheRemainderOfAFrame) {
  auto sequence = Sequence::Create()
                      .Append(TweenX(1.0f, 0.1f))
                      .Append(TweenX(2.0f, 0.1f))
                      .OnComplete(Mark("done"));
  runtime.Step(0.15f);
  // The second tween started at 0.1 s from the first one's end value and ran 0.05 s of this frame.
  EXPECT_NEAR(x, 1.5f, 1e-5f);
  // This frame passes the sequence's end at 0.2 s, but the log shows the main loop's time, 300 ms.
  runtime.Step(0.15f);
  EXPECT_FLOAT_EQ(x, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"done@300"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
  float y = 0.0f;
  auto tweenY = [&](float end, float duration) {
    return Tween::To([&] { return y; }, [&](float v) { y = v; }, end, duration);
  };
  // The first tween fills 0 to 0.2 s and the joined one starts with it at 0. The interval reaches
  // 0.3 s, where c sits, and the last tween runs to 0.4 s. Insert and InsertCallback take absolute
  // times and leave the end alone: e finishes at 0.05 + 0.05 = 0.1 s, and f runs at 0.25 s.
  auto sequence = Sequence::Create()
                      .Append(TweenX(1.0f, 0.2f).OnComplete(Mark("a")))
                      .Join(tweenY(1.0f, 0.1f).OnComplete(Mark("b")))
                      .AppendInterval(0.1f)
                      .AppendCallback(Mark("c"))
                      .Append(TweenX(2.0f, 0.1f).OnComplete(Mark("d")))
                      .Insert(0.05f, tweenY(3.0f, 0.05f).OnComplete(Mark("e")))
                      .InsertCallback(0.25f, Mark("f"))
                      .OnComplete(Mark("done"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);
  runtime.RunFor(1.0f);
  // Entries due at the same time have a fixed order: b, whose tween starts at 0, comes before e,
  // whose tween starts at 0.05 s, and the last child's d comes before the sequence's own done.
  EXPECT_EQ(log, (std::vector<std::string>{"b@100", "e@100", "a@200", "f@250", "c@300", "d@400",
                                           "done@400"}));
  EXPECT_FLOAT_EQ(x, 2.0f);
  // Both y tweens end at 0.1 s, and the inserted one has the last word, leaving 3 and not 1.
  EXPECT_FLOAT_EQ(y, 3.0f);
}

TEST_F(SequenceTest, IntervalCallbackThenFadeRunsTheCallbackAt700msAndEndsAt1100ms) {
  // The shape of the retry effect: wait, restart the music, fade the caption out.
  x = 1.0f;
  auto sequence = Sequence::Create()
                      .AppendInterval(0.7f)
                      .AppendCallback(Mark("music"))
                      .Append(TweenX(0.0f, 0.4f))
                      .OnComplete(Mark("done"));
  runtime.RunFor(0.9f);
  EXPECT_EQ(log, (std::vector<std::string>{"music@700"}));
  EXPECT_NEAR(x, 0.5f, 1e-4f);  // halfway through the linear fade
  // Brings the total to 1.2 s, past the end at 0.7 + 0.4 = 1.1 s.
  runtime.RunFor(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"music@700", "done@1100"}));
  EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, JoinedTweensStartTogetherWithThePreviousAppended) {
  float y = 0.0f;
  auto sequence = Sequence::Create()
                      .AppendInterval(0.1f)
                      .Append(TweenX(1.0f, 0.2f))
                      .Join(Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.1f)
                                .SetEase(Ease::Linear));
  // One long frame crosses the interval and leaves 0.05 s for both tweens: 0.05 / 0.2 = 0.25 for x
  // and 0.05 / 0.1 = 0.5 for y.
  runtime.Step(0.15f);
  EXPECT_NEAR(x, 0.25f, 1e-5f);
  EXPECT_NEAR(y, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, ChildrenCaptureTheirStartWhenTheSequenceReachesThem) {
  // The delay comes before the interval, so the child starts at 0.1 + 0.2 = 0.3 s.
  auto sequence =
      Sequence::Create().AppendInterval(0.2f).Append(TweenX(10.0f, 0.2f)).SetDelay(0.1f);
  runtime.RunFor(0.25f);
  x = 6.0f;  // during the interval, after the delay: the child has not started yet
  runtime.RunFor(0.15f);
  // At 0.4 s the child is halfway from the 6 it found to 10, which is 8. Had it captured the 0
  // from when it was built, this would be 5.
  EXPECT_NEAR(x, 8.0f, 1e-4f);
  runtime.RunFor(0.1f);
  EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(SequenceTest, CompleteRunsTheRestAtOnceInOrder) {
  float y = 0.0f;
  auto sequence = Sequence::Create()
                      .Append(TweenX(1.0f, 0.3f).OnComplete(Mark("a")))
                      .AppendCallback(Mark("c"))
                      .Append(Tween::To([&] { return y; }, [&](float v) { y = v; }, 5.0f, 0.3f))
                      .OnComplete(Mark("done"));
  // Not stepped yet: completing at once still captures and lands every child on its end.
  sequence.Complete();
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 5.0f);
  // No frame has run, so the clock still reads 0, yet the callbacks keep their timeline order.
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "c@0", "done@0"}));
  EXPECT_FALSE(sequence.IsActive());
  // Running on shows that nothing fires a second time.
  runtime.RunFor(1.0f);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(SequenceTest, KillStopsTheSequenceAndItsChildrenWithoutCallbacks) {
  // The handle is kept so that the test can address the child separately from the sequence that
  // drives it.
  auto child = TweenX(1.0f, 0.4f).OnComplete(Mark("child"));
  auto sequence =
      Sequence::Create().Append(child).AppendCallback(Mark("c")).OnComplete(Mark("done"));
  runtime.RunFor(0.2f);
  EXPECT_TRUE(child.IsActive());
  child.Kill();  // driven by the sequence only: no effect
  child.Complete();
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  // Ends the child as well and leaves x where it stood, at 0.2 s of 0.4 s. Neither the child's
  // callback nor the sequence's own is run.
  sequence.Kill();
  EXPECT_FALSE(child.IsActive());
  runtime.RunFor(1.0f);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  // Declared first so that the callback can capture it by reference. The callback runs only once
  // the loop does, by which time the handle has been assigned.
  Sequence sequence;
  sequence = Sequence::Create()
                 .AppendCallback([&] { sequence.Kill(); })
                 .AppendCallback(Mark("after"))
                 .Append(TweenX(1.0f, 0.1f))
                 .OnComplete(Mark("done"));
  runtime.RunFor(0.5f);
  // The second callback is due at the same moment as the first, but the kill already holds for it.
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, ACallbackMayCompleteItsOwnSequence) {
  Sequence sequence;
  sequence = Sequence::Create()
                 .AppendCallback([&] { sequence.Complete(); })
                 .Append(TweenX(1.0f, 1.0f))
                 .AppendCallback(Mark("end"))
                 .OnComplete(Mark("done"));
  // A single 0.05 s frame would barely move a one-second tween. Completing from inside the
  // callback carries the timeline to its end within that frame, and each later callback runs just
  // once.
  runtime.Step();
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"end@50", "done@50"}));
}

TEST_F(SequenceTest, BoundSequenceDiesWithItsObject) {
  auto& object = Engine::CreateObject("Panel");
  auto sequence = Sequence::Create()
                      .Append(TweenX(1.0f, 0.5f))
                      .AppendCallback(Mark("c"))
                      .BindTo(object)
                      .OnComplete(Mark("done"));
  runtime.RunFor(0.2f);
  object.Destroy();
  runtime.Step();
  // Taken one frame after the destruction, so the check does not hang on the point in a frame at
  // which the tween stops.
  const float stoppedAt = x;
  runtime.RunFor(1.0f);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FLOAT_EQ(x, stoppedAt);
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, YoyoChildGoesThereAndBackWithinItsSlot) {
  Engine::Color c{0.2f, 0.4f, 0.6f, 1.0f};
  auto flash = Tween::To<Engine::Color>([&] { return c; }, [&](Engine::Color v) { c = v; },
                                        Engine::Color::White(), 0.1f)
                   .SetLoops(2, LoopType::Yoyo);
  auto sequence = Sequence::Create().AppendInterval(0.2f).Append(flash).OnComplete(Mark("done"));
  // Two loops of 0.1 s take a slot of 0.2 s after the interval. The flash therefore turns at 0.3
  // s, fully white, and is back at its first colour at 0.4 s.
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);
  runtime.RunFor(0.3f);
  EXPECT_EQ(c, Engine::Color::White());
  runtime.RunFor(0.1f);
  EXPECT_EQ(c, (Engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"done@400"}));
}

// Two loops of a tween and then a callback: a restart replays the timeline from its first start
// values, callback and all; a yoyo runs it backwards the second time, its callback silent.
struct LoopCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  LoopType type;
  // The value of x after both loops: a restart ends at 1 again, a yoyo back at 0.
  float end;
  std::vector<std::string> log;
};

// Adds the parameter through WithParamInterface because SequenceTest already derives from Test;
// TestWithParam would bring in a second Test base.
class SequenceLoopTest : public SequenceTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SequenceLoopTest, TheSecondLoopReplaysTheTimelineItsWay) {
  const LoopCase& c = GetParam();
  auto sequence = Sequence::Create()
                      .Append(TweenX(1.0f, 0.2f))
                      .AppendCallback(Mark("c"))
                      .SetLoops(2, c.type)
                      .OnComplete(Mark("done"));
  // Stops midway through the second loop, where x is 0.5 in either direction. Only the end value
  // and the log tell the two kinds apart.
  runtime.RunFor(0.3f);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  runtime.RunFor(0.1f);
  EXPECT_FLOAT_EQ(x, c.end);
  EXPECT_EQ(log, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, SequenceLoopTest,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, 1.0f, {"c@200", "c@400", "done@400"}},
                      LoopCase{"Yoyo", LoopType::Yoyo, 0.0f, {"c@200", "done@400"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, SequencesNest) {
  auto inner = Sequence::Create().Append(TweenX(1.0f, 0.1f)).AppendCallback(Mark("inner"));
  auto outer = Sequence::Create()
                   .AppendInterval(0.1f)
                   .Append(inner)
                   .Append(TweenX(3.0f, 0.1f))
                   .OnComplete(Mark("done"));
  // The inner sequence counts as one child of 0.1 s, between an interval and a tween of the same
  // length. Its callback sits at its own end, so it runs at 0.1 + 0.1 = 0.2 s of the outer one.
  EXPECT_FLOAT_EQ(outer.Duration(), 0.3f);
  runtime.RunFor(0.2f);
  EXPECT_FLOAT_EQ(x, 1.0f);
  runtime.RunFor(0.1f);
  EXPECT_FLOAT_EQ(x, 3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner@200", "done@300"}));
}

TEST_F(SequenceTest, ACallbackThatDestroysTheBoundObjectStopsTheRestAtTheFrameEnd) {
  auto& object = Engine::CreateObject("Panel");
  // A named local because the callback below captures it by reference and runs later, inside
  // RunFor.
  const auto mark = Mark("c");
  auto sequence = Sequence::Create()
                      .Append(TweenX(1.0f, 0.1f))
                      .AppendCallback([&] {
                        object.Destroy();
                        // Logging after the destruction shows that the callback itself still runs
                        // to its end.
                        mark();
                      })
                      .Append(TweenX(2.0f, 0.1f).BindTo(object))
                      .BindTo(object)
                      .OnComplete(Mark("done"));
  runtime.RunFor(0.1f);
  EXPECT_FLOAT_EQ(x, 1.0f);
  runtime.RunFor(0.5f);
  EXPECT_FALSE(sequence.IsActive());
  // The second tween was due right after the callback, but x has not moved from 1 towards 2.
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"c@100"}));
}

}  // namespace
