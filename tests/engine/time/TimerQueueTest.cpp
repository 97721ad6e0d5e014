/*
 * Runs timers on a headless runtime with fixed frames of 0.02 s, so the frame in which a callback
 * is due can be worked out by hand. Callbacks leave a time, a flag or a number behind, which is
 * checked after the frames have run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

class TimerQueueTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.02f)};
};

TEST_F(TimerQueueTest, FiresOnTheFrameItsDelayIsReachedDespiteFloatSteps) {
  double firedAt = -1;
  auto handle = Engine::After(0.24f, [&] { firedAt = runtime.Time(); });
  // Eleven frames reach 0.22 s and the twelfth 0.24 s. The summed steps may fall a hair short of
  // the delay, and a strict comparison could then put the callback off to a thirteenth frame.
  runtime.RunFrames(11);
  EXPECT_LT(firedAt, 0);
  runtime.Step();
  EXPECT_NEAR(firedAt, 0.24, 1e-6);
}

TEST_F(TimerQueueTest, DueTimersRunInDueOrderAndCancelledOnesNever) {
  std::vector<int> order;
  // The timers are made in a different order from their due times, so the result can't come from
  // the order of creation.
  auto h1 = Engine::After(0.05f, [&] { order.push_back(2); });
  auto h2 = Engine::After(0.01f, [&] { order.push_back(1); });
  auto h3 = Engine::After(0.03f, [&] { order.push_back(99); });
  h3.Cancel();
  runtime.RunFor(0.1f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TimerQueueTest, ZeroDelayTimerMadeByATimerRunsInTheSamePass) {
  std::vector<int> order;
  auto h = Engine::After(0.0f, [&] {
    order.push_back(1);
    // The handle goes out of scope when the callback returns, yet the timer still runs: dropping a
    // handle does not cancel it.
    auto inner = Engine::After(0.0f, [&] { order.push_back(2); });
  });
  runtime.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TimerQueueTest, TimerBoundToAnObjectDiesWithIt) {
  auto& o = Engine::CreateObject("O");
  bool fired = false;
  auto h = Engine::After(
      0.1f, [&] { fired = true; }, &o);
  o.Destroy();
  runtime.RunFor(0.2f);
  EXPECT_FALSE(fired);
}

TEST_F(TimerQueueTest, ATimerDueInTheFrameOfItsObjectsDestroyStillRunsALaterOneNever) {
  auto& o = Engine::CreateObject("O");
  std::vector<int> fired;
  auto sameFrame = Engine::After(
      0.02f, [&] { fired.push_back(1); }, &o);
  auto nextFrame = Engine::After(
      0.04f, [&] { fired.push_back(2); }, &o);
  o.Destroy();
  runtime.Step();  // timers come before the deferred destruction: the object still exists
  EXPECT_EQ(fired, (std::vector<int>{1}));
  runtime.RunFor(0.1f);
  EXPECT_EQ(fired, (std::vector<int>{1}));
  // The second timer has to leave the queue too, not merely stay quiet.
  EXPECT_EQ(runtime.Timers().PendingCount(), 0u);
}

TEST_F(TimerQueueTest, ATimerBoundByTheDestroyedNoticeOfItsOwnObjectNeverRuns) {
  struct Farewell : Engine::Component {
    bool* fired = nullptr;
    void OnDestroyed() override {
      // With no delay to wait for, the binding to the dying object is what stops this timer. The
      // flag's address is copied, so the callback doesn't reach through the component.
      auto h = Engine::After(
          0.0f, [f = fired] { *f = true; }, &Object());
    }
  };
  bool fired = false;
  auto& o = Engine::CreateObject("O");
  o.AddComponent<Farewell>().fired = &fired;
  o.Destroy();
  runtime.RunFor(0.1f);
  EXPECT_FALSE(fired);
}

}  // namespace
