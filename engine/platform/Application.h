#pragma once
#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"

namespace Engine {

/// What happens to the application as a whole. A browser tab that goes to the background may be
/// killed without any quit, so the platform announces it while the game can still store what it
/// holds in memory. Main thread only.
class Application {
 public:
  /// Published when the application goes to the background: the page was hidden, or on the
  /// desktop the window lost the focus, was hidden or minimised.
  static const EventStream<Unit>& OnSuspend() { return suspend; }
  /// Called by the platform backend.
  static void Suspend() { suspend.Publish(Unit{}); }

 private:
  static inline EventStream<Unit> suspend;
};

}  // namespace Engine
