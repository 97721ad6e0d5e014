#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;

/// Cancels one pending timer; copying shares the same timer. Dropping the handle does not cancel.
class TimerHandle {
 public:
  TimerHandle() = default;
  /// Engine-internal: the queue makes handles.
  explicit TimerHandle(std::shared_ptr<bool> cancelled) : cancelled(std::move(cancelled)) {}
  /// Keeps the timer from running; nothing happens if it already ran.
  void Cancel() {
    if (cancelled) *cancelled = true;
  }

 private:
  std::shared_ptr<bool> cancelled;
};

/// One-shot delayed calls on the main loop in unscaled seconds. A timer is due when the clock has
/// reached its due time; due timers run in due-time order (ties in the order they were made), and
/// a timer made by a running timer that is already due runs in the same pass.
class TimerQueue {
 public:
  /// The present main-loop time in seconds since start-up (advanced by the Runtime each frame).
  double Now() const { return now; }
  /// Moves the clock on by `deltaSeconds` (timers run only in RunDue).
  void AdvanceClock(double deltaSeconds) { now += deltaSeconds; }

  /// Calls `action` once, `delaySeconds` from now; skipped if `boundTo` is destroyed first.
  TimerHandle After(float delaySeconds, std::function<void()> action,
                    const SceneObject* boundTo = nullptr);
  /// Runs every due timer.
  void RunDue();
  /// Number of timers waiting, cancelled ones included until they are due.
  std::size_t PendingCount() const { return timers.size(); }
  /// Drops every waiting timer without running it.
  void Clear() { timers.clear(); }

 private:
  struct Timer {
    double due = 0;
    std::uint64_t order = 0;
    std::function<void()> action;
    std::shared_ptr<LifeToken> bound;
    std::shared_ptr<bool> cancelled;
  };
  std::vector<Timer> timers;
  double now = 0;
  std::uint64_t nextOrder = 0;
};

/// Shorthand for the running Runtime's timers.
TimerHandle After(float delaySeconds, std::function<void()> action,
                  const SceneObject* boundTo = nullptr);

}  // namespace Engine
