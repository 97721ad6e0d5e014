/*
 * Measures loudness in one pass over the samples and a few over short lists. Each frame is
 * filtered per channel, squared and added to a 100 ms sum; four neighbouring sums make a 400 ms
 * block, and the blocks are averaged twice, the second time with a gate drawn from the first mean.
 */
#include "tools/loudness/LoudnessMeter.h"

#include <algorithm>
#include <cmath>

namespace Tools {

namespace {

// The two K-weighting biquads at 48 kHz.
struct Biquad {
  // Coefficients are scaled so that a0 is 1 and needs no field.
  double b0, b1, b2, a1, a2;
  double z1 = 0.0, z2 = 0.0;
  // The order matters: z1 takes the old z2 before z2 is replaced.
  double Step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

constexpr Biquad SHELF{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                       0.73248077421585};
constexpr Biquad HIGH_PASS{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};

constexpr int BLOCK = LoudnessMeter::SAMPLE_RATE * 4 / 10;
constexpr int HOP = LoudnessMeter::SAMPLE_RATE / 10;
constexpr double ABSOLUTE_GATE = -70.0;
constexpr double RELATIVE_GATE = -10.0;

// Zero would give minus infinity, so silence gets a finite floor.
double Lufs(double meanSquare) {
  return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : LoudnessMeter::SILENT_LUFS;
}

// Averages energies, not decibels; with no block above the gate it returns 0, which Lufs turns
// into silence.
double MeanOf(const std::vector<double>& blocks, double gate) {
  double sum = 0.0;
  std::size_t count = 0;
  for (double z : blocks)
    if (Lufs(z) > gate) {
      sum += z;
      ++count;
    }
  return count ? sum / static_cast<double>(count) : 0.0;
}

}  // namespace

LoudnessMeter::Result LoudnessMeter::Measure(const std::vector<float>& interleaved) {
  Result result;
  const std::size_t frames = interleaved.size() / 2;
  result.seconds = static_cast<double>(frames) / SAMPLE_RATE;

  // Squared K-weighted sum of both channels per frame, and the per-hop sums of it.
  Biquad shelf[2] = {SHELF, SHELF};
  // Each channel needs its own filter memory.
  Biquad highPass[2] = {HIGH_PASS, HIGH_PASS};
  std::vector<double> hops;
  double hopSum = 0.0;
  float peak = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    double power = 0.0;
    for (int c = 0; c < 2; ++c) {
      const float x = interleaved[2 * i + static_cast<std::size_t>(c)];
      peak = std::max(peak, std::fabs(x));
      if (std::fabs(x) >= 1.0f) ++result.clippedSamples;
      const double k = highPass[c].Step(shelf[c].Step(x));
      power += k * k;
    }
    hopSum += power;
    // An unfinished last hop is dropped.
    if ((i + 1) % HOP == 0) {
      hops.push_back(hopSum);
      hopSum = 0.0;
    }
  }
  result.samplePeakDbfs = peak > 0.0f ? 20.0 * std::log10(peak) : SILENT_LUFS;

  constexpr std::size_t HOPS_PER_BLOCK = BLOCK / HOP;
  std::vector<double> blocks;
  // Blocks overlap: hops 0-3, then 1-4. Under 0.4 s there are none.
  for (std::size_t end = HOPS_PER_BLOCK; end <= hops.size(); ++end) {
    double sum = 0.0;
    for (std::size_t h = end - HOPS_PER_BLOCK; h < end; ++h) sum += hops[h];
    blocks.push_back(sum / BLOCK);
  }
  for (double z : blocks) result.maxMomentaryLufs = std::max(result.maxMomentaryLufs, Lufs(z));

  const double ungated = MeanOf(blocks, ABSOLUTE_GATE);
  if (ungated <= 0.0) return result;
  // A first mean of -65 would put the relative gate at -75, so -70 holds.
  const double gated = MeanOf(blocks, std::max(ABSOLUTE_GATE, Lufs(ungated) + RELATIVE_GATE));
  result.integratedLufs = Lufs(gated);
  return result;
}

}  // namespace Tools
