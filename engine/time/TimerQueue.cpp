#include "engine/time/TimerQueue.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
// Float delays such as 0.24 summed from frame steps land a hair short of the exact sum; a timer
// must not slip a whole frame for that.
constexpr double DUE_EPSILON = 1e-6;
}  // namespace

TimerHandle TimerQueue::After(float delaySeconds, std::function<void()> action,
                              const SceneObject* boundTo) {
  auto cancelled = std::make_shared<bool>(false);
  timers.push_back(Timer{now + static_cast<double>(std::max(0.0f, delaySeconds)), nextOrder++,
                         std::move(action), boundTo ? boundTo->Token() : nullptr, cancelled});
  return TimerHandle(cancelled);
}

void TimerQueue::RunDue() {
  for (;;) {
    auto it = timers.end();
    for (auto i = timers.begin(); i != timers.end(); ++i) {
      if (i->due > now + DUE_EPSILON) continue;
      if (it == timers.end() || i->due < it->due || (i->due == it->due && i->order < it->order))
        it = i;
    }
    if (it == timers.end()) return;
    Timer timer = std::move(*it);
    timers.erase(it);
    if (*timer.cancelled) continue;
    if (timer.bound && !timer.bound->alive) continue;
    timer.action();
  }
}

}  // namespace Engine
