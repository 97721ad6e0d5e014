#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicLoader.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

using Engine::AudioMixer;
using Engine::MusicLoader;
using Engine::SoundClip;
using Engine::SoundSource;

// 2.4 s at 150 beats a minute: four stream chunks, the last one short, so a loop's seam falls
// inside a chunk boundary's neighbourhood of its own. Loud, so it is written below unit gain.
std::string Track(bool loop) {
  return "tempo = 150\norder = [\"a\", \"b\", \"a\"]\nloop = " +
         std::string(loop ? "true" : "false") +
         "\n[channels.lead]\nwave = \"saw\"\ncutoff = 3000\nrelease = 0.3\nvolume = 1\n"
         "pan = -0.4\n[channels.pad]\nwave = \"triangle\"\nvibrato_depth = 0.3\n"
         "vibrato_rate = 5\nrelease = 0.5\nvolume = 1\npan = 0.6\n"
         "[channels.beat]\ndrums = true\n[drums.s]\nwave = \"noise\"\n"
         "pitch = 8000\nduration = 0.04\nrelease = 0.2\n"
         "[patterns.a]\nlead = \"C5 - E5 - G5 - - -\"\npad = \"C3 - - - - - - -\"\n"
         "beat = \"s . s . s . s s\"\n"
         "[patterns.b]\nlead = \"A4 - - - F4 - - -\"\npad = \"F3 - - - - - - -\"\n";
}

SoundSource& MakeSource(const SoundClip& clip, bool loop) {
  auto& source = Engine::CreateObject("Music").AddComponent<SoundSource>();
  source.SetClip(&clip);
  source.SetLoop(loop);
  return source;
}

struct Case {
  const char* what;
  bool loop;
  float pitch;       // from block 40 on
  bool secondVoice;  // a second voice of the same clip from block 30 on
};

constexpr int BLOCK = 1000;  // off the chunk grid, so blocks straddle chunk boundaries
constexpr int BLOCKS = 150;  // 3.1 s: past the loop's seam at 2.4 s, and the one-shot's end

// The mixer's whole output for the case, with the clip rendered whole beforehand, or streamed.
std::vector<float> MixTrack(const Case& c, bool streamed) {
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
  AudioMixer& mixer = runtime.Mixer();
  auto result = MusicLoader::Parse(Track(c.loop), "track.toml", "track");
  EXPECT_TRUE(result.Ok());
  const SoundClip& clip = *result.Clip;
  // Without a device the voice reads the whole render; with one it streams.
  if (streamed)
    mixer.AttachDevice(nullptr);
  else
    clip.Deferred->Get();
  SoundSource& first = MakeSource(clip, c.loop);
  SoundSource& second = MakeSource(clip, c.loop);
  first.Play();
  std::vector<float> all;
  std::vector<float> block(2 * BLOCK);
  for (int b = 0; b < BLOCKS; ++b) {
    if (b == 30 && c.secondVoice) second.Play();
    if (b == 40) first.SetPitch(c.pitch);
    if (streamed) mixer.WaitForStreams();
    mixer.Mix(block.data(), BLOCK);
    all.insert(all.end(), block.begin(), block.end());
  }
  EXPECT_EQ(mixer.StreamUnderruns(), 0);
  mixer.DetachDevice();
  return all;
}

TEST(MusicStreamTest, StreamedMusicMixesToTheSameBitsAsTheWholeRender) {
  Engine::AudioListener::Reset();
  const Case cases[] = {
      {"loop", true, 1.0f, false},
      {"one-shot", false, 1.0f, false},
      {"faster loop", true, 1.7f, false},
      {"slower, two voices", true, 0.6f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<float> whole = MixTrack(c, false);
    const std::vector<float> streamed = MixTrack(c, true);
    ASSERT_EQ(whole.size(), streamed.size());
    std::size_t mismatch = 0;
    while (mismatch < whole.size() && whole[mismatch] == streamed[mismatch]) ++mismatch;
    EXPECT_EQ(mismatch, whole.size()) << "first differs at frame " << mismatch / 2;
    // Not vacuous: the music sounds at the start, and a loop still sounds past its seam.
    float start = 0.0f;
    float end = 0.0f;
    for (std::size_t i = 0; i < 2 * 48000; ++i) start = std::max(start, std::fabs(whole[i]));
    for (std::size_t i = whole.size() - 2 * 24000; i < whole.size(); ++i)
      end = std::max(end, std::fabs(whole[i]));
    EXPECT_GT(start, 0.1f);
    if (c.loop) {
      EXPECT_GT(end, 0.1f);
    }
  }
}

// A stereo clip whose frame i reads (i % 1000 + 1) / 32767 on the left, counting its renders, and
// whose windows are written only once `open` is set.
struct CountedClip {
  static constexpr int FRAMES = 100000;
  std::shared_ptr<std::atomic<int>> wholeRenders = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> windows = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<bool>> open = std::make_shared<std::atomic<bool>>(false);
  SoundClip clip;

  CountedClip() {
    clip.Name = "counted";
    clip.Channels = 2;
    clip.Deferred = std::make_shared<Engine::DeferredPcm>(
        FRAMES, 2,
        [whole = wholeRenders] {
          ++*whole;
          return std::vector<std::int16_t>(2 * FRAMES);
        },
        [] { return 1.0f; },
        [windows = windows, open = open](int start, int count, float, std::int16_t* out) {
          open->wait(false);
          ++*windows;
          for (int i = 0; i < count; ++i) {
            out[2 * i] = static_cast<std::int16_t>((start + i) % 1000 + 1);
            out[2 * i + 1] = 0;
          }
        });
  }
  void Open() {
    open->store(true);
    open->notify_all();
  }
};

TEST(MusicStreamTest, StreamsOnlyWhereADeviceHearsAndSitsOutAChunkNotYetWritten) {
  Engine::AudioListener::Reset();
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
  AudioMixer& mixer = runtime.Mixer();
  CountedClip counted;
  counted.Open();

  // Headless the voice keeps time and ends without a window rendered.
  SoundSource& silent = MakeSource(counted.clip, false);
  silent.Play();
  runtime.RunFrames(30);
  EXPECT_FALSE(silent.IsPlaying());
  EXPECT_EQ(counted.windows->load(), 0);

  // Heard, the voice waits silently at its start while its first chunk is not written, without
  // blocking the mix, then plays from its first frame.
  counted.open->store(false);
  mixer.AttachDevice(nullptr);
  SoundSource& heard = MakeSource(counted.clip, true);
  heard.Play();
  std::vector<float> out(2 * AudioMixer::DEVICE_BLOCK_FRAMES);
  mixer.Mix(out.data(), AudioMixer::DEVICE_BLOCK_FRAMES);
  const int underruns = mixer.StreamUnderruns();
  const float held = heard.Time();
  counted.Open();
  EXPECT_EQ(out, std::vector<float>(out.size(), 0.0f));
  EXPECT_GT(underruns, 0);
  EXPECT_EQ(held, 0.0f);
  EXPECT_TRUE(heard.IsPlaying());

  mixer.WaitForStreams();
  mixer.Mix(out.data(), 2);
  EXPECT_NEAR(out[0], 1.0f / 32767.0f, 1e-9f);
  EXPECT_NEAR(out[2], 2.0f / 32767.0f, 1e-9f);
  // Played again, it starts over from a stream of its own; nothing ever rendered it whole.
  heard.Play();
  mixer.WaitForStreams();
  mixer.Mix(out.data(), 1);
  EXPECT_NEAR(out[0], 1.0f / 32767.0f, 1e-9f);
  EXPECT_EQ(counted.wholeRenders->load(), 0);
  mixer.DetachDevice();
}

}  // namespace
