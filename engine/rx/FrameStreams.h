#pragma once
// Per-frame streams: the tick of every frame and a watch on a polled value.
#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/rx/EventStream.h"

namespace Engine {

/// The per-frame tick stream of the current world: the frame's elapsed seconds, after the updates.
inline const EventStream<float>& EveryUpdate() {
  return World::Current().EveryUpdate();
}

/// Polls `get` once a frame and calls `onChange` with the new value whenever it differs from the
/// last one seen; the first poll (at subscription) delivers the present value.
template <class T>
Subscription EveryValueChanged(std::function<T()> get, std::function<void(const T&)> onChange) {
  auto last = std::make_shared<T>(get());
  onChange(*last);
  return EveryUpdate().Subscribe(
      [get = std::move(get), onChange = std::move(onChange), last](float) {
        T now = get();
        if (!(now == *last)) {
          *last = now;
          onChange(now);
        }
      });
}

}  // namespace Engine
