#pragma once
#include <atomic>

namespace Engine {

/// The mixer's output stage, after every source has been summed: a make-up gain, then a soft
/// limiter that rides the gain down on peaks (fast attack, slow release) and rounds off whatever
/// still gets past into a ceiling below full scale. Below LIMIT_THRESHOLD the stage is a plain
/// gain, so the balance between sounds is kept; only peaks are touched. Transparent until
/// configured: 0 dB and no limiter pass every sample through unchanged.
///
/// The gain settings are written by the main thread and read by the device thread (atomics); the
/// limiter's envelope belongs to the thread that mixes.
class MasterBus {
 public:
  /// Linear level above which the limiter lowers the gain (about -3 dBFS).
  static constexpr float LIMIT_THRESHOLD = 0.7f;
  /// Where the soft clip starts and the level it never reaches (about -0.2 dBFS).
  static constexpr float CLIP_KNEE = 0.8f;
  static constexpr float CEILING = 0.98f;
  /// Seconds for the limiter to close on a peak and to open again after it.
  static constexpr float ATTACK_SECONDS = 0.001f;
  static constexpr float RELEASE_SECONDS = 0.25f;

  /// Make-up gain in decibels (0: none).
  void SetMakeupGainDb(float decibels);
  float MakeupGainDb() const { return makeupDb.load(std::memory_order_relaxed); }
  /// Whether the limiter and the soft clip run.
  void SetLimiting(bool on) { limiting.store(on, std::memory_order_relaxed); }
  bool Limiting() const { return limiting.load(std::memory_order_relaxed); }

  /// Processes `frames` interleaved stereo frames in place at `sampleRate`.
  void Process(float* interleaved, int frames, int sampleRate);
  /// The limiter's gain now (1: not limiting), for tests.
  float LimiterGain() const { return envelope; }

 private:
  static float SoftClip(float x);

  std::atomic<float> makeupDb{0.0f};
  std::atomic<float> makeupLinear{1.0f};
  std::atomic<bool> limiting{false};
  float envelope = 1.0f;
};

}  // namespace Engine
