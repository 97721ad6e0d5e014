#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/DeferredPcm.h"

namespace Engine {

/// PCM at AudioMixer::SAMPLE_RATE (48 kHz), mono or interleaved stereo, with the asset name
/// callers address it by: float samples, or (music) 16-bit samples rendered when first played.
/// Clips are plain values until they enter the ClipLibrary, which keeps them for the whole process
/// so sources may hold raw pointers to them.
struct SoundClip {
  /// Samples a second of every clip: the mixer's rate, so clips play without resampling.
  static constexpr int SAMPLE_RATE = 48000;

  /// The asset name ("move", "title", ...).
  std::string Name;
  /// 1 (mono, played on both sides) or 2 (interleaved left, right).
  int Channels = 1;
  /// Channels * FrameCount() samples in [-1, 1], unless Deferred holds them.
  std::vector<float> Samples;
  /// Set instead of Samples: 16-bit samples made when first wanted (SoundSource::Play asks).
  std::shared_ptr<DeferredPcm> Deferred;

  /// Sample frames (one sample per channel each).
  int FrameCount() const {
    if (Deferred) return Deferred->Frames();
    return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0;
  }
  /// Every sample as a float in [-1, 1], rendering deferred ones first (tests, tools).
  std::vector<float> Floats() const;
  /// Length in seconds.
  float Length() const { return static_cast<float>(FrameCount()) / SAMPLE_RATE; }

  /// A clip of `seconds` whose every sample is `value` (tests, benchmarks).
  static SoundClip Constant(std::string name, float value, float seconds, int channels = 1);
};

}  // namespace Engine
