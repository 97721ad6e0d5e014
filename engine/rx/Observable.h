#pragma once
#include "engine/rx/EventStream.h"

namespace Engine {

/// A value with change notification: setting an equal value notifies nobody, a different value
/// notifies every subscriber at once, and a new subscriber receives the current value immediately.
template <class T>
class Observable {
 public:
  Observable() = default;
  /// Starts at `initial`, notifying nobody.
  explicit Observable(T initial) : value(std::move(initial)) {}

  /// The current value.
  const T& Value() const { return value; }
  /// Sets `v`; subscribers hear of it only when it differs from the current value.
  void SetValue(const T& v) {
    if (v == value) return;
    value = v;
    changed.Publish(value);
  }
  /// Sets without comparing; used when T has no meaningful equality.
  void SetValueAndForceNotify(const T& v) {
    value = v;
    changed.Publish(value);
  }

  /// Calls `handler` with the current value at once, then with every change.
  Subscription Subscribe(typename EventStream<T>::Handler handler) const {
    handler(value);
    return changed.Subscribe(std::move(handler));
  }
  /// Only the changes from now on, without the current value.
  const EventStream<T>& Changes() const { return changed; }

 private:
  T value{};
  EventStream<T> changed;
};

}  // namespace Engine
