#pragma once

namespace Engine {

/// Mixes every sound source into float stereo at 48 kHz. (Filled in by the audio module.)
class AudioMixer {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  /// Advances every playing source by `seconds` without producing output (headless).
  void AdvanceSilently(float seconds);
};

}  // namespace Engine
