#pragma once

namespace Engine {

/// The ear of the game: one process-wide master volume applied to everything the mixer plays.
class AudioListener {
 public:
  /// Master volume in [0, 1] (clamped; nan is refused with an error and changes nothing); takes
  /// effect at the next mixed block. Default 1.
  static void SetMasterVolume(float volume);
  static float MasterVolume();
  /// Back to the start-up state (tests).
  static void Reset();
};

}  // namespace Engine
