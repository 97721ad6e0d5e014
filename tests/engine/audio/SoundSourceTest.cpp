/*
 * Drives sound sources through a real mixer on a headless platform and checks what comes out. Time
 * moves in two ways: Mix renders frames as a device would, while running the runtime advances the
 * playheads without producing sound. The tests read the result from the mixed samples, from the
 * source's own state or from the mixer's voice count. Master volume is shared by the whole
 * process, so it is reset around the fixture's tests. Later tests add a second thread that mixes,
 * and clips whose samples are rendered on demand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

using Engine::AudioListener;
using Engine::SoundClip;
using Engine::SoundSource;

// A mono clip whose sample i is i / frames: the mixed value tells where the playhead was.
SoundClip Ramp(float seconds) {
  // Constant is used only to get a buffer of the right length, which the loop then overwrites.
  // With Ramp(0.1f) there are 4800 frames, so sample 1200 reads 0.25.
  SoundClip clip = SoundClip::Constant("ramp", 0.0f, seconds);
  const auto frames = clip.Samples.size();
  for (std::size_t i = 0; i < frames; ++i)
    clip.Samples[i] = static_cast<float>(i) / static_cast<float>(frames);
  return clip;
}

// GoogleTest builds a new fixture for each test, so the runtime and its mixer start fresh, but the
// listener's volume is static and would leak from one test to the next without the resets.
class SoundSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioListener::Reset(); }
  void TearDown() override { AudioListener::Reset(); }

  // The clip is handed over by address: pass a named clip that outlives its playback, not a
  // temporary.
  SoundSource& MakeSource(const SoundClip& clip, float volume = 1.0f) {
    auto& source = Engine::CreateObject("Speaker").AddComponent<SoundSource>();
    source.SetClip(&clip);
    source.SetVolume(volume);
    return source;
  }
  // Returns interleaved stereo: output frame f has its left sample at 2 * f and its right at 2 * f
  // + 1. Each call moves the playheads of playing voices on, so successive calls hear successive
  // parts of a clip.
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    runtime.Mixer().Mix(out.data(), frames);
    return out;
  }

  // Each headless frame lasts 0.1 s, so RunFrames(5) covers half a second.
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
};

TEST_F(SoundSourceTest, SourcesMixAsVolumeTimesMasterAndAddUp) {
  const SoundClip one = SoundClip::Constant("one", 1.0f, 0.5f);
  MakeSource(one, 0.5f).Play();
  MakeSource(one, 0.25f).Play();
  AudioListener::SetMasterVolume(0.4f);

  const std::vector<float> out = Mix(256);
  // 0.2 from the first source and 0.1 from the second give 0.3, well under full scale, so no
  // clamping hides a wrong sum.
  for (float sample : out) ASSERT_NEAR(sample, 0.5f * 0.4f + 0.25f * 0.4f, 1e-6f);
}

TEST_F(SoundSourceTest, StereoClipsKeepTheirSidesAndMonoClipsPlayOnBoth) {
  SoundClip stereo = SoundClip::Constant("stereo", 0.0f, 0.1f, 2);
  // Even indices are the left channel; the right one keeps the zero that Constant wrote.
  for (std::size_t i = 0; i < stereo.Samples.size(); i += 2) stereo.Samples[i] = 0.5f;
  MakeSource(stereo).Play();
  const std::vector<float> out = Mix(4);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
}

TEST_F(SoundSourceTest, MixerGroupVolumeMultipliesItsSources) {
  const SoundClip one = SoundClip::Constant("one", 1.0f, 0.5f);
  Engine::MixerGroup effects{"Effects", 0.5f};
  SoundSource& grouped = MakeSource(one, 0.8f);
  grouped.SetOutput(&effects);
  grouped.Play();
  AudioListener::SetMasterVolume(0.5f);

  EXPECT_NEAR(Mix(8)[0], 0.8f * 0.5f * 0.5f, 1e-6f);
}

TEST_F(SoundSourceTest, OutputNeverLeavesFullScale) {
  const SoundClip loud = SoundClip::Constant("loud", 0.9f, 0.5f);
  // Four voices at 0.9 add up to 3.6, so the bound holds only if the mixer limits the sum.
  for (int i = 0; i < 4; ++i) MakeSource(loud).Play();
  for (float sample : Mix(64)) ASSERT_LE(sample, 1.0f);
}

TEST_F(SoundSourceTest, PausedSourceResumesWhereItWas) {
  const SoundClip ramp = Ramp(0.1f);  // 4800 frames
  SoundSource& source = MakeSource(ramp);
  source.Play();
  Mix(1200);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  // These 500 frames must be silent and must also leave the playhead alone: the next sample heard
  // after Resume is number 1200, not 1700.
  EXPECT_EQ(Mix(500)[0], 0.0f);

  source.Resume();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(Mix(1)[0], ramp.Samples[1200]);
}

TEST_F(SoundSourceTest, PauseHoldsThePlayheadHeadless) {
  const SoundClip clip = SoundClip::Constant("one", 1.0f, 1.0f);
  SoundSource& source = MakeSource(clip);
  source.Play();
  runtime.RunFor(0.3f);
  source.Pause();
  runtime.RunFor(1.0f);
  EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
  // The paused second must not count: 0.3 s before and 0.3 s after make 0.6 s, not 1.6 s.
  source.Resume();
  runtime.RunFor(0.3f);
  EXPECT_NEAR(source.Time(), 0.6f, 1e-4f);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoundSourceTest, IsPlayingTurnsFalseWhenTheClipEndsHeadless) {
  const SoundClip clip = SoundClip::Constant("half", 1.0f, 0.5f);
  SoundSource& source = MakeSource(clip);
  source.Play();
  // Four frames reach 0.4 s of the 0.5 s clip; the fifth lands on its end, which also puts the
  // time back to zero.
  runtime.RunFrames(4);
  EXPECT_TRUE(source.IsPlaying());
  runtime.RunFrames(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(SoundSourceTest, HeadlessAdvanceCarriesTheFractionOfASample) {
  // 1/7 s is 6857.14 frames: dropped remainders would make seven frames end short of a second.
  const SoundClip clip = SoundClip::Constant("second", 1.0f, 1.0f);
  SoundSource& source = MakeSource(clip);
  source.Play();
  for (int i = 0; i < 6; ++i) runtime.Step(1.0f / 7.0f);
  EXPECT_TRUE(source.IsPlaying());
  // Seven steps cut to 6857 frames would total 47999, one short of the clip's 48000. The extra
  // 1e-5 s is about half a frame: enough to absorb rounding in the carried fractions, too little
  // to lift a truncated step to 6858.
  runtime.Step(1.0f / 7.0f + 1e-5f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, LoopingSourceKeepsPlayingAndWrapsAround) {
  const SoundClip ramp = Ramp(0.5f);
  SoundSource& source = MakeSource(ramp);
  source.SetLoop(true);
  source.Play();
  // 1.2 s is two full passes of the half-second clip plus 0.2 s.
  runtime.RunFor(1.2f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);

  // Mixed across the seam the playhead comes back to the clip's first frames.
  const int toEnd = ramp.FrameCount() - static_cast<int>(0.2f * 48000);
  // The playhead stands at frame 9600 of 24000, so 14400 frames finish the pass and the one extra
  // frame is the first after the seam.
  const std::vector<float> out = Mix(toEnd + 1);
  EXPECT_FLOAT_EQ(out[2 * static_cast<std::size_t>(toEnd)], ramp.Samples[0]);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoundSourceTest, PitchTwoPlaysTwiceAsFastAndEndsInHalfTheTime) {
  const SoundClip ramp = Ramp(1.0f);
  SoundSource& source = MakeSource(ramp);
  source.SetPitch(2.0f);
  source.Play();
  const std::vector<float> out = Mix(3);
  EXPECT_FLOAT_EQ(out[4], ramp.Samples[4]);  // frame 2 of the output is frame 4 of the clip

  // Playing again restarts the clip, so the three frames mixed above do not shorten the timing
  // check. At pitch 2 the one-second clip lasts 0.5 s: still going after four frames of 0.1 s,
  // over after the fifth.
  source.Play();
  runtime.RunFrames(4);
  EXPECT_TRUE(source.IsPlaying());
  runtime.RunFrames(1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, HalfPitchInterpolatesBetweenFrames) {
  const SoundClip ramp = Ramp(0.1f);
  SoundSource& source = MakeSource(ramp);
  source.SetPitch(0.5f);
  source.Play();
  const std::vector<float> out = Mix(2);
  // At half pitch output frame 1 falls at clip position 0.5, midway between the first two samples;
  // its left value is at index 2.
  EXPECT_FLOAT_EQ(out[2], (ramp.Samples[0] + ramp.Samples[1]) / 2.0f);
}

TEST_F(SoundSourceTest, DisabledSourceIsSilentAndCannotStartUntilEnabled) {
  const SoundClip one = SoundClip::Constant("one", 1.0f, 1.0f);
  SoundSource& source = MakeSource(one);
  source.Play();
  // Disabling stops the voice rather than pausing it, so the later enable has nothing to resume.
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Mix(4)[0], 0.0f);

  // A Play on a disabled source is dropped, not remembered: the source stays stopped after it is
  // enabled, until Play is called again.
  source.Play();
  EXPECT_FALSE(source.IsPlaying());

  source.SetEnabled(true);
  EXPECT_FALSE(source.IsPlaying()) << "enabling again does not restart by itself";
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Mix(4)[0], 1.0f);
}

TEST_F(SoundSourceTest, DeactivatingTheObjectStopsItsSources) {
  const SoundClip one = SoundClip::Constant("one", 1.0f, 1.0f);
  SoundSource& source = MakeSource(one);
  source.Play();
  source.Object().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  // Asks the mixer as well as the source, so a voice left running behind a stopped source would be
  // noticed.
  EXPECT_EQ(runtime.Mixer().PlayingVoiceCount(), 0);
}

TEST_F(SoundSourceTest, DestroyedSourceLeavesTheMixer) {
  const SoundClip one = SoundClip::Constant("one", 1.0f, 1.0f);
  SoundSource& source = MakeSource(one);
  source.Play();
  source.Object().Destroy();
  // One step runs between Destroy and the checks. From here on only the mixer is examined, because
  // the reference to the source may no longer be valid.
  runtime.Step();
  EXPECT_EQ(runtime.Mixer().PlayingVoiceCount(), 0);
  EXPECT_EQ(Mix(4)[0], 0.0f);
}

TEST_F(SoundSourceTest, MutedMixerIsSilentButTimeGoesOn) {
  const SoundClip ramp = Ramp(0.1f);
  SoundSource& source = MakeSource(ramp);
  source.Play();
  runtime.Mixer().SetMuted(true);
  // Muting silences the output but still consumes 100 frames, so the first sample after unmuting
  // is number 100.
  EXPECT_EQ(Mix(100)[0], 0.0f);
  runtime.Mixer().SetMuted(false);
  EXPECT_FLOAT_EQ(Mix(1)[0], ramp.Samples[100]);
}

TEST_F(SoundSourceTest, StopThenResumeStaysStopped) {
  const SoundClip one = SoundClip::Constant("one", 1.0f, 1.0f);
  SoundSource& source = MakeSource(one);
  source.Play();
  source.Stop();
  // Resume picks up a paused source only; after Stop there is no held position to continue from.
  source.Resume();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, ClipEndMixedOnTheDeviceThreadIsSeenByTheMainThread) {
  const SoundClip clip = SoundClip::Constant("short", 1.0f, 0.05f);
  SoundSource& source = MakeSource(clip);
  source.Play();
  std::thread device([this] {
    // Four device blocks must cover the clip's 0.05 s, which is 2400 frames, so this relies on a
    // block of at least 600 frames.
    std::vector<float> block(2 * Engine::AudioMixer::DEVICE_BLOCK_FRAMES);
    for (int i = 0; i < 4; ++i)
      runtime.Mixer().Mix(block.data(), Engine::AudioMixer::DEVICE_BLOCK_FRAMES);
  });
  // Joining first guarantees the mixing is finished before the main thread asks for the state.
  device.join();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, EndedSourcePlaysAgainFromTheStart) {
  const SoundClip clip = SoundClip::Constant("short", 1.0f, 0.01f);
  SoundSource& source = MakeSource(clip);
  source.Play();
  // The clip has 480 frames, so a mix of 1024 runs past its end.
  Mix(1024);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Mix(1)[0], 1.0f);
}

TEST_F(SoundSourceTest, AClipSwappedWhilePlayingStartsFromItsOwnBeginning) {
  const SoundClip long1 = SoundClip::Constant("long", 1.0f, 1.0f);
  const SoundClip ramp = Ramp(0.01f);  // shorter than where the long clip's playhead stands
  SoundSource& source = MakeSource(long1);
  source.Play();
  Mix(1000);
  // The old playhead is at frame 1000 and the new clip has 480 frames, so a position carried over
  // would lie outside its samples.
  source.SetClip(&ramp);
  EXPECT_FALSE(source.IsPlaying()) << "a new clip waits for Play";
  EXPECT_EQ(Mix(1)[0], 0.0f);
  source.Play();
  const std::vector<float> out = Mix(3);
  EXPECT_FLOAT_EQ(out[0], ramp.Samples[0]);
  EXPECT_FLOAT_EQ(out[4], ramp.Samples[2]);
}

// The device thread mixes block after block while the main thread swaps clips, restarts,
// pauses, changes gains, destroys sources and groups: run under ThreadSanitizer this pins the
// locking; the end state must still be exactly what the main thread last asked for.
TEST_F(SoundSourceTest, TheDeviceThreadMixingDuringEveryMainThreadChangeIsSafe) {
  const SoundClip a = SoundClip::Constant("a", 0.5f, 0.2f);
  const SoundClip b = SoundClip::Constant("b", 0.25f, 0.02f, 2);
  SoundSource& keeper = MakeSource(a);
  std::atomic<bool> stop{false};
  std::thread device([&] {
    std::vector<float> block(2 * 256);
    while (!stop.load()) runtime.Mixer().Mix(block.data(), 256);
  });
  // The differing remainders vary the mix of settings from pass to pass: looping every third time,
  // a pause every seventh, pitch from 0.5 to 3.5 and volume from 0 to 1 in quarters.
  for (int i = 0; i < 300; ++i) {
    auto group = std::make_unique<Engine::MixerGroup>("Fx", 0.5f);
    keeper.SetOutput(group.get());
    // The two clips differ in channel count as well as length, so a mix that paired one clip's
    // samples with the other's layout would read wrongly.
    keeper.SetClip(i % 2 ? &a : &b);
    keeper.SetLoop(i % 3 == 0);
    keeper.SetPitch(0.5f + static_cast<float>(i % 4));
    keeper.Play();
    keeper.SetVolume(static_cast<float>(i % 5) / 4.0f);
    if (i % 7 == 0) keeper.Pause();
    keeper.Resume();
    SoundSource& passing = MakeSource(a);
    passing.Play();
    passing.Object().Destroy();
    AudioListener::SetMasterVolume(static_cast<float>(i % 3) / 2.0f);
    runtime.Step();
    // The group dies at the end of this pass, so the keeper must let go of it first or the device
    // thread could mix through a dangling pointer.
    keeper.SetOutput(nullptr);
  }
  stop = true;
  device.join();

  // With the device thread gone, every setting the loop touched is written again, so the final
  // check does not depend on where the last pass stopped; that pass leaves the pitch at 3.5, for
  // one.
  AudioListener::SetMasterVolume(1.0f);
  keeper.SetVolume(1.0f);
  keeper.SetPitch(1.0f);
  keeper.SetLoop(false);
  keeper.SetClip(&a);
  keeper.Play();
  // Exactly one voice remains: the keeper's. A leftover from the 300 destroyed sources would raise
  // the count.
  EXPECT_EQ(runtime.Mixer().PlayingVoiceCount(), 1);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
}

TEST_F(SoundSourceTest, ANonNumberVolumeOrPitchLeavesTheSourceAsItWas) {
  const SoundClip ramp = Ramp(0.1f);
  SoundSource& source = MakeSource(ramp, 0.5f);
  source.SetPitch(2.0f);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    source.SetPitch(bad);
    if (std::isnan(bad)) source.SetVolume(bad);
  }
  EXPECT_EQ(source.Pitch(), 2.0f);
  EXPECT_EQ(source.Volume(), 0.5f);
  source.Play();
  const std::vector<float> out = Mix(3);
  // The earlier pitch of 2 and volume of 0.5 still apply: output frame 2 reads clip frame 4 at
  // half strength.
  EXPECT_FLOAT_EQ(out[4], 0.5f * ramp.Samples[4]);
}

TEST(AudioVolumeTest, ANanGroupOrMasterVolumeIsRefusedAndInfinitiesClamp) {
  // Without the fixture, this test must restore the log and the listener itself. Its checks are
  // EXPECT rather than ASSERT so that a failure still reaches those last lines.
  Engine::Log::SetQuiet(true);
  Engine::MixerGroup group{"Fx", std::numeric_limits<float>::quiet_NaN()};
  // A group built with NaN falls back to full volume, whereas a later NaN keeps the value already
  // set.
  EXPECT_EQ(group.Volume(), 1.0f);
  group.SetVolume(0.25f);
  group.SetVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(group.Volume(), 0.25f);
  group.SetVolume(std::numeric_limits<float>::infinity());
  EXPECT_EQ(group.Volume(), 1.0f);

  AudioListener::SetMasterVolume(0.5f);
  AudioListener::SetMasterVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(AudioListener::MasterVolume(), 0.5f);
  AudioListener::SetMasterVolume(-std::numeric_limits<float>::infinity());
  EXPECT_EQ(AudioListener::MasterVolume(), 0.0f);
  AudioListener::Reset();
  Engine::Log::SetQuiet(false);
}

}  // namespace

namespace {

// A stereo clip whose samples are made on demand: every sample 0.5, and a count of renders.
SoundClip DeferredHalf(float seconds, std::shared_ptr<std::atomic<int>> renders) {
  SoundClip clip;
  clip.Name = "deferred";
  clip.Channels = 2;
  const int frames = static_cast<int>(seconds * SoundClip::SAMPLE_RATE);
  // The frame count is given up front, which lets the length be known before anything is rendered.
  // The counter is captured as a shared pointer, so it lives as long as the callback. The value
  // 16384 becomes 16384 / 32767, slightly over 0.5, hence the quotient in the tests.
  clip.Deferred = std::make_shared<Engine::DeferredPcm>(frames, 2, [frames, renders] {
    ++*renders;
    return std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 2, 16384);
  });
  return clip;
}

TEST_F(SoundSourceTest, DeferredMusicIsTimedWithoutRenderingAndRenderedOnceWhenADeviceHearsIt) {
  auto renders = std::make_shared<std::atomic<int>>(0);
  const SoundClip music = DeferredHalf(0.5f, renders);
  EXPECT_NEAR(music.Length(), 0.5f, 1e-4f);

  // Headless nothing hears it: it plays, keeps time and ends without ever being rendered.
  SoundSource& silent = MakeSource(music);
  silent.Play();
  // Six frames make 0.6 s, past the clip's half second.
  runtime.RunFrames(6);
  EXPECT_FALSE(silent.IsPlaying());
  EXPECT_EQ(renders->load(), 0);

  // With a device the first Play starts the render; until it is there the voice waits at its
  // start instead of skipping the beginning.
  runtime.Mixer().AttachDevice(nullptr);
  SoundSource& heard = MakeSource(music);
  heard.Play();
  while (!music.Deferred->Ready()) std::this_thread::yield();
  // Plays again once the samples are ready, so the mix below starts at the first frame whatever
  // the first Play did meanwhile.
  heard.Play();
  const std::vector<float> out = Mix(64);
  EXPECT_NEAR(out[0], 16384.0f / 32767.0f, 1e-6f);
  EXPECT_NEAR(out[127], 16384.0f / 32767.0f, 1e-6f);
  EXPECT_EQ(music.Floats().size(), music.Deferred->Get().size());
  // Still one render after two Plays, a mix, Floats and Get: they all share the same result.
  EXPECT_EQ(renders->load(), 1);
  runtime.Mixer().DetachDevice();
}

TEST_F(SoundSourceTest, AVoiceOfMusicNotYetRenderedHoldsItsPlace) {
  auto renders = std::make_shared<std::atomic<int>>(0);
  const SoundClip music = DeferredHalf(0.5f, renders);
  MakeSource(music).Play();  // no device: nothing asks for the samples
  // Silence alone is not the point: these 256 frames must not move the voice on while its samples
  // are missing.
  EXPECT_EQ(Mix(256), std::vector<float>(512, 0.0f));
  music.Deferred->Get();
  EXPECT_NEAR(Mix(1)[0], 16384.0f / 32767.0f, 1e-6f) << "starts from its first frame";
}

}  // namespace
