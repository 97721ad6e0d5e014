// Costs of the engine's per-frame plumbing: stream delivery and the tween step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/rx/EventStream.h"
#include "engine/tween/Tween.h"

namespace {

void PublishToSubscribers(benchmark::State& state) {
  Engine::EventStream<int> stream;
  std::vector<Engine::Subscription> subscriptions;
  long sum = 0;
  // All handlers add to one sum, so every delivery does a little observable work.
  for (int i = 0; i < state.range(0); ++i)
    subscriptions.push_back(stream.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state) stream.Publish(1);
  benchmark::DoNotOptimize(sum);
  // Counts deliveries, not publishes: 1,000 iterations with 16 subscribers make 16,000 items,
  // which lets the rates for different subscriber counts be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PublishToSubscribers)->Arg(1)->Arg(16)->Arg(256);

void TweenStepWithRunningTweens(benchmark::State& state) {
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(1.0f / 60.0f)};
  std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0f);
  // The lambdas hold references into the vector, so it is sized up front and must not grow while
  // the tweens run.
  for (auto& v : values)
    Engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0e6f);
  runtime.Tweens().Step(0.0f);  // every tween has started and captured its start value
  for (auto _ : state) runtime.Tweens().Step(1.0f / 60.0f);
  // Makes the written values count as used, so the compiler cannot drop the work.
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(TweenStepWithRunningTweens)->Arg(1000);

}  // namespace
