#pragma once
#include "engine/core/Math.h"

namespace Engine {

class SceneObject;

/// What game code may ask of the current runtime's UI routing: where a tap would land, and presses
/// made without a pointer device (menu keys, a test's held button). The routing itself stays
/// inside the engine.
class UiPointer {
 public:
  /// The topmost object that a press at `layoutPoint` (layout units, origin top-left) would reach,
  /// or null: a button under a window's dim is not it.
  static SceneObject* TargetAt(Vector2 layoutPoint);
  /// Queues a pointer-down on `target` for the next dispatch, as a hit there would; returns the
  /// virtual pointer id that QueueUp releases.
  static int QueueDown(SceneObject& target);
  /// Queues the release of `pointerId`: the up, and a click if its target is still pressable.
  static void QueueUp(int pointerId);
  /// A whole press: down in the next dispatch, up and click in the one after.
  static int QueuePress(SceneObject& target);
};

}  // namespace Engine
