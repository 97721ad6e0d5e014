#pragma once
#include <functional>

namespace Engine {

/// Short vibrations that go with what the player feels through the screen (a move that cannot
/// happen, a clone, a clear). Only a platform that can vibrate installs a handler (the browser
/// build on a phone); elsewhere a pulse does nothing. Main thread only.
class Haptics {
 public:
  /// Asks for one vibration of `milliseconds`.
  static void Pulse(int milliseconds);
  /// Replaces the handler pulses go to; an empty function removes it.
  static void SetHandler(std::function<void(int)> handler);
};

}  // namespace Engine
