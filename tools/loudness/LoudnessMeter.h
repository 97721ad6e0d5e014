#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tools {

/// Programme loudness of 48 kHz stereo float audio, the broadcast way: both channels K-weighted
/// (a high shelf for the head, a high-pass for the ear), mean square over 400 ms blocks every
/// 100 ms, integrated over the blocks above -70 LUFS and then over those within 10 LU of that
/// first mean. Also the sample peak and how many samples reached full scale.
class LoudnessMeter {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  /// Integrated loudness of silence or of too short a piece.
  static constexpr double SILENT_LUFS = -200.0;

  struct Result {
    double integratedLufs = SILENT_LUFS;
    /// The loudest 400 ms block, LUFS.
    double maxMomentaryLufs = SILENT_LUFS;
    /// The largest |sample|, dBFS.
    double samplePeakDbfs = SILENT_LUFS;
    /// Samples with |x| >= 1: clipped on the way to a 16-bit or float device.
    std::size_t clippedSamples = 0;
    double seconds = 0.0;
  };

  /// `interleaved` holds 2 * frames floats, left then right.
  static Result Measure(const std::vector<float>& interleaved);
};

}  // namespace Tools
