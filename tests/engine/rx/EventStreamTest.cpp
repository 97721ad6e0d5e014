/*
 * Checks how events and watched values reach their subscribers. An EventStream calls its
 * subscribers synchronously and keeps nothing for latecomers, while an Observable also hands its
 * present value to a new one. Subscribe returns a handle that owns the subscription, so the tests
 * hold it in a local for as long as they expect calls. The last two tests drive streams from a
 * headless runtime with a fixed frame time, where stepping a frame produces the events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/EventStream.h"
#include "engine/rx/Observable.h"

namespace {

using Engine::EventStream;
using Engine::Observable;
using Engine::Subscription;

TEST(EventStreamTest, DeliversInSubscriptionOrderWithoutReplay) {
  EventStream<int> stream;
  std::vector<std::string> seen;
  // Nobody listens yet, so this event is lost and no "a0" or "b0" shows up later.
  stream.Publish(0);
  auto a = stream.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
  auto b = stream.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
  stream.Publish(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));
}

TEST(EventStreamTest, NestedPublishIsDeliveredCompletelyBeforeTheOuterOneContinues) {
  EventStream<int> outer;
  EventStream<int> inner;
  std::vector<std::string> seen;
  auto s1 = outer.Subscribe([&](int) {
    seen.push_back("outer-1");
    // This call returns after both inner subscribers have run, which puts their entries between
    // "outer-1" and "outer-2".
    inner.Publish(0);
  });
  auto s2 = outer.Subscribe([&](int) { seen.push_back("outer-2"); });
  auto s3 = inner.Subscribe([&](int) { seen.push_back("inner-1"); });
  auto s4 = inner.Subscribe([&](int) { seen.push_back("inner-2"); });
  outer.Publish(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"outer-1", "inner-1", "inner-2", "outer-2"}));
}

TEST(EventStreamTest, SubscribingAndDisposingDuringADeliveryIsSafe) {
  EventStream<int> stream;
  std::vector<std::string> seen;
  // Both handles are declared before the first callback because it captures them by reference and
  // changes them during a delivery.
  Subscription late;
  Subscription second;
  auto first = stream.Subscribe([&](int v) {
    seen.push_back("first" + std::to_string(v));
    second.Dispose();  // a later subscriber removed mid-delivery gets nothing
    // The guard makes the first event add the subscriber and the second leave it alone. A second
    // assignment would replace the handle and its subscription.
    if (!late.Active())
      late = stream.Subscribe([&](int w) { seen.push_back("late" + std::to_string(w)); });
  });
  second = stream.Subscribe([&](int v) { seen.push_back("second" + std::to_string(v)); });
  stream.Publish(1);
  stream.Publish(2);
  // The subscriber added during event 1 does not see that event, so "late2" appears but "late1"
  // does not.
  EXPECT_EQ(seen, (std::vector<std::string>{"first1", "first2", "late2"}));
  // The two left are the first and the late one; the disposed one no longer counts.
  EXPECT_EQ(stream.SubscriberCount(), 2u);
}

TEST(EventStreamTest, DroppingTheHandleEndsTheSubscription) {
  EventStream<int> stream;
  int count = 0;
  {
    auto s = stream.Subscribe([&](int) { ++count; });
    stream.Publish(1);
  }
  stream.Publish(1);
  EXPECT_EQ(count, 1);
}

TEST(EventStreamTest, WhereFiltersAndChains) {
  EventStream<int> stream;
  std::vector<int> seen;
  // The intermediate streams are temporaries that die at the end of this statement, so the final
  // handle is enough to keep the chain working.
  auto s = stream.Where([](int v) { return v % 2 == 0; })
               .Where([](int v) { return v > 2; })
               .Subscribe([&](int v) { seen.push_back(v); });
  for (int i = 0; i < 8; ++i) stream.Publish(i);
  // Of 0 to 7 the first filter passes 0, 2, 4 and 6, and the second leaves 4 and 6.
  EXPECT_EQ(seen, (std::vector<int>{4, 6}));
}

TEST(ObservableTest, NewSubscriberGetsTheValueAndEqualSetsNotifyNobody) {
  Observable<int> value(3);
  std::vector<int> seen;
  auto s = value.Subscribe([&](int v) { seen.push_back(v); });
  value.SetValue(3);
  value.SetValue(2);
  value.SetValue(2);
  value.SetValue(5);
  // The leading 3 comes from subscribing. Setting 3 again and the second 2 equal the held value
  // and send nothing.
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 5}));
}

}  // namespace

#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/rx/FrameStreams.h"

namespace {

TEST(FrameStreamsTest, ValueWatchDeliversThePresentValueThenEachChangeOnce) {
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
  int source = 1;
  std::vector<int> seen;
  // The source is polled through the first callback, so a change is noticed when frames run, not
  // at the assignment. The step without a change adds no entry.
  auto watch = Engine::EveryValueChanged<int>([&] { return source; },
                                              [&](const int& v) { seen.push_back(v); });
  runtime.Step();
  source = 2;
  runtime.Step();
  runtime.Step();
  source = 3;
  runtime.Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(FrameStreamsTest, TickStreamFollowsTheUpdatesEveryFrame) {
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.25f)};
  float total = 0;
  auto tick = Engine::EveryUpdate().Subscribe([&](float dt) { total += dt; });
  runtime.RunFrames(4);
  // Four frames of 0.25 seconds add up to 1.0, so a skipped or doubled frame would show in the
  // sum.
  EXPECT_FLOAT_EQ(total, 1.0f);
}

}  // namespace
