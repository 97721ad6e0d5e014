#pragma once
#include <set>
#include <utility>
#include <vector>

#include "engine/rx/Subscription.h"

namespace Engine {

class BoxCollider2D;
class World;

/// Finds the contacts between the enabled boxes of the running world once a frame. It hooks
/// itself into the world's per-frame tick (after the updates, phase 4) when the first box is
/// enabled and unhooks when the last one goes, so a world without boxes pays nothing.
/// Class-wide state: one contact set for the process's running world.
class ContactSystem2D {
 public:
  /// Compares every pair now and delivers the contacts that began and ended since the last step
  /// (ends first, then starts, each in box-enable order).
  static void Step();
  /// Contacts present after the last step.
  static std::size_t ContactCount();
  /// Forgets every box and contact (tests).
  static void ResetForTests();

 private:
  friend class BoxCollider2D;
  static void Add(BoxCollider2D& box);
  static void Remove(BoxCollider2D& box);
};

}  // namespace Engine
