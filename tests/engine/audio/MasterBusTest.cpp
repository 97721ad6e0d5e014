// The mixer's output stage: transparent until configured, a plain gain below the limiter's
// threshold (so sounds keep their balance), and peaks held under full scale however hard they are
// driven, with the gain coming back once they pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

using Engine::MasterBus;

constexpr int RATE = Engine::AudioMixer::SAMPLE_RATE;

// `seconds` of a 220 Hz stereo sine of peak `amplitude`.
std::vector<float> Sine(float amplitude, float seconds) {
  const int frames = static_cast<int>(seconds * RATE);
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    const float x = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f *
                                         static_cast<float>(i) / RATE);
    out.push_back(x);
    out.push_back(x);
  }
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::vector<float> Through(MasterBus& bus, std::vector<float> samples) {
  bus.Process(samples.data(), static_cast<int>(samples.size() / 2), RATE);
  return samples;
}

TEST(MasterBusTest, UnconfiguredItPassesEverySampleThrough) {
  MasterBus bus;
  const std::vector<float> in{1.0f, -1.0f, 0.25f, 1.5f};
  EXPECT_EQ(Through(bus, in), in);
}

TEST(MasterBusTest, BelowTheThresholdItIsAPlainGain) {
  struct Case {
    float decibels;
    bool limiting;
  };
  for (const Case c : {Case{6.0f, false}, Case{15.0f, false}, Case{15.0f, true}}) {
    MasterBus bus;
    bus.SetMakeupGainDb(c.decibels);
    bus.SetLimiting(c.limiting);
    const float gain = std::pow(10.0f, c.decibels / 20.0f);
    // Two sounds a factor of four apart stay a factor of four apart.
    const std::vector<float> in{0.1f * MasterBus::LIMIT_THRESHOLD / gain,
                                0.4f * MasterBus::LIMIT_THRESHOLD / gain};
    const std::vector<float> out = Through(bus, in);
    EXPECT_NEAR(out[0], in[0] * gain, 1e-6f) << c.decibels;
    EXPECT_NEAR(out[1], in[1] * gain, 1e-6f) << c.decibels;
    EXPECT_FLOAT_EQ(bus.LimiterGain(), 1.0f);
  }
}

TEST(MasterBusTest, PeaksStayUnderFullScaleHoweverHardTheyAreDriven) {
  for (float drive : {1.0f, 4.0f, 40.0f}) {
    MasterBus bus;
    bus.SetMakeupGainDb(15.0f);
    bus.SetLimiting(true);
    const std::vector<float> out = Through(bus, Sine(drive, 1.0f));
    EXPECT_LE(Peak(out), MasterBus::CEILING) << drive;
    EXPECT_LT(Peak(out), 1.0f) << drive;
    // Once the limiter has closed, the soft clip is hardly needed: the level sits near the
    // threshold rather than being flattened at the ceiling.
    const std::vector<float> settled(out.end() - RATE / 5, out.end());
    EXPECT_LT(Peak(settled), MasterBus::CLIP_KNEE + 0.02f) << drive;
    EXPECT_GT(Peak(settled), MasterBus::LIMIT_THRESHOLD * 0.9f) << drive;
  }
}

TEST(MasterBusTest, TheGainComesBackAfterAPeak) {
  MasterBus bus;
  bus.SetMakeupGainDb(15.0f);
  bus.SetLimiting(true);
  Through(bus, Sine(1.0f, 0.2f));
  EXPECT_LT(bus.LimiterGain(), 0.3f);
  Through(bus, Sine(0.01f, 0.25f));
  EXPECT_GT(bus.LimiterGain(), 0.6f) << "one release time later";
  Through(bus, Sine(0.01f, 1.5f));
  EXPECT_GT(bus.LimiterGain(), 0.99f);
}

TEST(MasterBusTest, TheMixerSendsItsSumThroughTheStage) {
  Engine::AudioListener::Reset();
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
  runtime.Mixer().Master().SetMakeupGainDb(20.0f);
  runtime.Mixer().Master().SetLimiting(true);
  const Engine::SoundClip quiet = Engine::SoundClip::Constant("quiet", 0.05f, 0.5f);
  auto& source = Engine::CreateObject("Speaker").AddComponent<Engine::SoundSource>();
  source.SetClip(&quiet);
  source.SetVolume(0.5f);
  source.Play();
  std::vector<float> out(2 * 64);
  runtime.Mixer().Mix(out.data(), 64);
  EXPECT_NEAR(out[0], 0.05f * 0.5f * 10.0f, 1e-5f);
  EXPECT_NEAR(out[127], 0.05f * 0.5f * 10.0f, 1e-5f);
}

}  // namespace
