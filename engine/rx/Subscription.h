#pragma once
#include <functional>

namespace Engine {

class SceneObject;

/// An RAII handle for one subscription: the subscription ends when the handle is destroyed or
/// Dispose() is called. Move-only. `AddTo(object)` hands the handle to a scene object, which ends
/// it when the object is really destroyed (at the end of the frame of its Destroy).
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  /// A handle that calls `dispose` once when the subscription ends.
  explicit Subscription(std::function<void()> dispose) : dispose(std::move(dispose)) {}
  /// Takes over `other`'s subscription; `other` ends nothing.
  Subscription(Subscription&& other) noexcept : dispose(std::move(other.dispose)) {
    other.dispose = nullptr;
  }
  /// Ends this handle's subscription, then takes over `other`'s.
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      dispose = std::move(other.dispose);
      other.dispose = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  /// Ends the subscription now; safe to call twice and from inside a delivery.
  void Dispose() {
    if (dispose) {
      auto d = std::move(dispose);
      dispose = nullptr;
      d();
    }
  }
  /// Whether the subscription has not ended yet.
  bool Active() const { return static_cast<bool>(dispose); }

  /// Binds the subscription to `owner`'s lifetime; defined in SceneObject.cpp.
  void AddTo(SceneObject& owner);

 private:
  std::function<void()> dispose;
};

}  // namespace Engine
