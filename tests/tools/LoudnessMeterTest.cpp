// The loudness meter against the broadcast reference signals: a 1 kHz stereo sine reads its own
// level in LUFS, gating drops silence and the quiet tail of a piece, and peaks and clipped
// samples are counted.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/loudness/LoudnessMeter.h"

namespace {

using Tools::LoudnessMeter;

// `seconds` of a stereo sine of `frequency` at peak amplitude `amplitude`, appended to `out`.
void Sine(std::vector<float>& out, double seconds, double frequency, double amplitude) {
  const auto frames = static_cast<std::size_t>(seconds * LoudnessMeter::SAMPLE_RATE);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto x = static_cast<float>(
        amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) /
                             LoudnessMeter::SAMPLE_RATE));
    out.push_back(x);
    out.push_back(x);
  }
}

double Db(double amplitude) {
  return 20.0 * std::log10(amplitude);
}

TEST(LoudnessMeterTest, AOneKilohertzSineReadsItsLevel) {
  for (double level : {-23.0, -18.0, -33.0}) {
    std::vector<float> signal;
    Sine(signal, 5.0, 1000.0, std::pow(10.0, level / 20.0));
    const LoudnessMeter::Result r = LoudnessMeter::Measure(signal);
    EXPECT_NEAR(r.integratedLufs, level, 0.1) << level;
    EXPECT_NEAR(r.samplePeakDbfs, level, 0.01);
    EXPECT_EQ(r.clippedSamples, 0u);
  }
}

TEST(LoudnessMeterTest, GatingIgnoresSilenceAndAQuietTail) {
  // The reference cases of the gate: 10 s at -36, 60 s at -23, 10 s at -36 dBFS reads -23 (the
  // relative gate drops the quiet ends); 20 s at -26, 20.1 s at -20, 20 s at -26 reads -23 (all
  // of it counts).
  std::vector<float> signal;
  Sine(signal, 10.0, 1000.0, std::pow(10.0, -36.0 / 20.0));
  Sine(signal, 60.0, 1000.0, std::pow(10.0, -23.0 / 20.0));
  Sine(signal, 10.0, 1000.0, std::pow(10.0, -36.0 / 20.0));
  signal.resize(signal.size() + 2 * 10 * LoudnessMeter::SAMPLE_RATE, 0.0f);
  EXPECT_NEAR(LoudnessMeter::Measure(signal).integratedLufs, -23.0, 0.1);

  std::vector<float> steps;
  Sine(steps, 20.0, 1000.0, std::pow(10.0, -26.0 / 20.0));
  Sine(steps, 20.1, 1000.0, std::pow(10.0, -20.0 / 20.0));
  Sine(steps, 20.0, 1000.0, std::pow(10.0, -26.0 / 20.0));
  EXPECT_NEAR(LoudnessMeter::Measure(steps).integratedLufs, -23.0, 0.1);
}

TEST(LoudnessMeterTest, LowFrequenciesWeighLessAndClippedSamplesAreCounted) {
  std::vector<float> low;
  Sine(low, 3.0, 40.0, std::pow(10.0, -23.0 / 20.0));
  EXPECT_LT(LoudnessMeter::Measure(low).integratedLufs, -24.0);

  std::vector<float> loud;
  Sine(loud, 1.0, 1000.0, 1.0);
  loud[10] = 1.3f;
  const LoudnessMeter::Result r = LoudnessMeter::Measure(loud);
  EXPECT_GE(r.clippedSamples, 1u);
  EXPECT_NEAR(r.samplePeakDbfs, Db(1.3), 0.01);
}

TEST(LoudnessMeterTest, SilenceAndTooShortAPieceHaveNoLoudness) {
  EXPECT_EQ(LoudnessMeter::Measure(std::vector<float>(2 * 48000, 0.0f)).integratedLufs,
            LoudnessMeter::SILENT_LUFS);
  std::vector<float> blip;
  Sine(blip, 0.2, 1000.0, 0.5);
  EXPECT_EQ(LoudnessMeter::Measure(blip).integratedLufs, LoudnessMeter::SILENT_LUFS);
}

}  // namespace
