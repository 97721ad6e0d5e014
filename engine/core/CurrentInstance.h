#pragma once
#include <cassert>

namespace Engine {

/// Keeps "the current T": the instance made last is current, and when it goes the one that was
/// current before it is current again (a test's runtime inside another, a world made for a tool).
/// Held as the last member of T, so that T is current for its whole constructor body and
/// destructor body, and stops being current before its other members are destroyed.
template <class T>
class CurrentInstance {
 public:
  /// Makes `owner` current, remembering the one it replaces.
  explicit CurrentInstance(T& owner) : self(&owner), previous(current) { current = self; }
  CurrentInstance(const CurrentInstance&) = delete;
  CurrentInstance& operator=(const CurrentInstance&) = delete;
  /// Gives the place back to the one before (only if this one still holds it).
  ~CurrentInstance() {
    if (current == self) current = previous;
  }

  /// The current instance; there must be one.
  static T& Get() {
    assert(current && "no current instance of this engine service exists");
    return *current;
  }
  /// Whether an instance exists.
  static bool Exists() { return current != nullptr; }

 private:
  static inline T* current = nullptr;
  T* self;
  T* previous;
};

}  // namespace Engine
