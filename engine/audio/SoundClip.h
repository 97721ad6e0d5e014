#pragma once
#include <string>
#include <vector>

namespace Engine {

/// Float PCM at AudioMixer::SAMPLE_RATE (48 kHz), mono or interleaved stereo, with the asset
/// name callers address it by. Clips are plain values until they enter the ClipLibrary, which
/// keeps them for the whole process so sources may hold raw pointers to them.
struct SoundClip {
  static constexpr int SAMPLE_RATE = 48000;

  /// The asset name ("move", "title", ...).
  std::string Name;
  /// 1 (mono, played on both sides) or 2 (interleaved left, right).
  int Channels = 1;
  /// Channels * FrameCount() samples in [-1, 1].
  std::vector<float> Samples;

  /// Sample frames (one sample per channel each).
  int FrameCount() const { return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0; }
  /// Length in seconds.
  float Length() const { return static_cast<float>(FrameCount()) / SAMPLE_RATE; }

  /// A clip of `seconds` whose every sample is `value` (tests, benchmarks).
  static SoundClip Constant(std::string name, float value, float seconds, int channels = 1);
};

}  // namespace Engine
