#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Subscription.h"

namespace Engine {

template <class T>
class FilteredStream;

/// A hot, multicast, synchronous event source. Publish delivers to every current subscriber in
/// subscription order before it returns; there is no replay. Delivery is re-entrant: a nested
/// Publish is delivered completely before the outer one continues, and subscribing or unsubscribing
/// during a delivery is safe (a subscriber added during a delivery does not get that value).
template <class T>
class EventStream {
 public:
  /// What a subscriber is called with.
  using Handler = std::function<void(const T&)>;

  /// A stream with no subscribers yet.
  EventStream() : state(std::make_shared<State>()) {}
  EventStream(const EventStream&) = delete;
  EventStream& operator=(const EventStream&) = delete;

  /// Subscribes `handler`; the returned handle ends the subscription.
  Subscription Subscribe(Handler handler) const {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    state->slots.push_back(slot);
    std::weak_ptr<State> weakState = state;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakState, weakSlot] {
      auto s = weakState.lock();
      auto sl = weakSlot.lock();
      if (!sl) return;
      sl->active = false;
      if (!s) return;
      if (s->publishing == 0) {
        std::erase_if(s->slots, [&](const auto& p) { return p == sl; });
      } else {
        s->dirty = true;
      }
    });
  }

  /// Publishes `value` to every current subscriber.
  void Publish(const T& value) const {
    // Only the slots present now receive this value; the count is fixed before delivering.
    auto keep = state;
    const std::size_t count = keep->slots.size();
    ++keep->publishing;
    for (std::size_t i = 0; i < count && i < keep->slots.size(); ++i) {
      std::shared_ptr<Slot> slot = keep->slots[i];
      if (slot->active) slot->handler(value);
    }
    --keep->publishing;
    if (keep->publishing == 0 && keep->dirty) {
      std::erase_if(keep->slots, [](const auto& p) { return !p->active; });
      keep->dirty = false;
    }
  }

  /// A view of this stream that passes only values for which `predicate` holds.
  FilteredStream<T> Where(std::function<bool(const T&)> predicate) const;

  /// Number of subscriptions that have not ended.
  std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (const auto& s : state->slots) n += s->active ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    Handler handler;
    bool active = true;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    int publishing = 0;
    bool dirty = false;
  };
  std::shared_ptr<State> state;
};

/// A filtered view of a stream; subscribing to it subscribes to the source with the filter applied.
template <class T>
class FilteredStream {
 public:
  /// A view of `source` passing what `predicate` accepts; the source must outlive it.
  FilteredStream(const EventStream<T>& source, std::function<bool(const T&)> predicate)
      : source(source), predicate(std::move(predicate)) {}

  /// Subscribes `handler` to the source, behind the filter.
  Subscription Subscribe(typename EventStream<T>::Handler handler) const {
    return source.Subscribe([p = predicate, h = std::move(handler)](const T& v) {
      if (p(v)) h(v);
    });
  }
  /// A narrower view: both filters must accept.
  FilteredStream<T> Where(std::function<bool(const T&)> more) const {
    return FilteredStream<T>(
        source, [p = predicate, more = std::move(more)](const T& v) { return p(v) && more(v); });
  }

 private:
  const EventStream<T>& source;
  std::function<bool(const T&)> predicate;
};

template <class T>
FilteredStream<T> EventStream<T>::Where(std::function<bool(const T&)> predicate) const {
  return FilteredStream<T>(*this, std::move(predicate));
}

}  // namespace Engine
