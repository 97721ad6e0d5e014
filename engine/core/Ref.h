#pragma once
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Engine {

/// Shared by an object and every Ref to it; cleared when the object is really destroyed.
struct LifeToken {
  /// False once the object is really destroyed.
  bool alive = true;
};

/// A weak handle to a scene object or component that may outlive its target. `alive()` tells
/// whether the target still exists; dereferencing a dead handle is a programming error that ends
/// the program with a message, in every build type.
template <class T>
class Ref {
 public:
  Ref() = default;
  /// An empty handle; never alive.
  Ref(std::nullptr_t) {}
  /// A handle to `target`, alive while `token` is.
  Ref(T* target, std::shared_ptr<LifeToken> token) : target(target), token(std::move(token)) {}
  /// From any object that exposes its token (SceneObject, Component).
  template <class U>
  Ref(U* object)  // NOLINT: implicit on purpose, a Ref is written where a pointer would be.
      : target(object), token(object ? object->Token() : nullptr) {}
  /// Converts a handle to a derived type into a handle to its base.
  template <class U>
  Ref(const Ref<U>& other) : target(other.Get()), token(other.TokenPtr()) {}

  /// Whether the target still exists.
  bool alive() const { return target && token && token->alive; }
  /// Same as alive().
  explicit operator bool() const { return alive(); }

  /// The target; aborts with a message when it is gone.
  T* operator->() const {
    if (!alive()) DereferencedDead();
    return target;
  }
  /// The target; aborts with a message when it is gone.
  T& operator*() const {
    if (!alive()) DereferencedDead();
    return *target;
  }
  /// The raw pointer, or null when the target is gone.
  T* Get() const { return alive() ? target : nullptr; }
  /// The shared life token (for converting handles).
  const std::shared_ptr<LifeToken>& TokenPtr() const { return token; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  // Checked in every build type, not only where asserts are on: the target of a dead handle is
  // freed memory, and reading it would go on quietly with garbage.
  [[noreturn]] static void DereferencedDead() {
    std::fputs("stackstep: dereferenced a destroyed object through a Ref\n", stderr);
    std::abort();
  }

  T* target = nullptr;
  std::shared_ptr<LifeToken> token;
};

}  // namespace Engine
