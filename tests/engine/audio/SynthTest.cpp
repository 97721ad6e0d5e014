/*
 * Checks the synthesizer from single notes up to whole tracks. Synth turns note names into
 * frequencies and adds voices to a float buffer; the effect and music loaders parse TOML text and
 * render clips from it. Most tests measure loudness over chosen stretches, since exact samples
 * would tie them to one waveform. The last one instead demands identical bits, because a track's
 * render must not depend on how it is cut into chunks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/MusicLoader.h"
#include "engine/audio/SoundEffectLoader.h"
#include "engine/audio/internal/Synth.h"

namespace {

using Engine::MusicLoader;
using Engine::SoundClip;
using Engine::SoundEffectLoader;
using Engine::Synth;

// The bounds count samples, not frames, so stereo callers must double them. The end is cut to the
// buffer's size, which makes the default mean "to the end", and an empty range gives 0 instead of
// dividing by zero.
float Rms(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, samples.size());
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(SynthTest, NoteNamesGiveEqualTemperedPitches) {
  struct Case {
    const char* name;
    float hz;
  };
  // A4 at 440 Hz is the reference and each semitone is a factor of 2^(1/12): C4 lies nine below,
  // 440 * 2^(-9/12) = 261.626. C#5 and Db5 are two spellings of one pitch, and the letter's case
  // does not matter.
  for (const Case& c :
       {Case{"A4", 440.0f}, Case{"a4", 440.0f}, Case{"C4", 261.626f}, Case{"C#5", 554.365f},
        Case{"Db5", 554.365f}, Case{"Eb3", 155.563f}, Case{"B0", 30.868f}, Case{"C-1", 8.176f}}) {
    auto hz = Synth::NoteFrequency(c.name);
    ASSERT_TRUE(hz.has_value()) << c.name;
    EXPECT_NEAR(*hz, c.hz, 0.01f) << c.name;
  }
  // Rejected are a missing octave, a letter outside A to G, an unknown accidental, octaves beyond
  // the range (C-1 is accepted, C-2 is not), a wrong order and trailing characters.
  for (const char* bad : {"", "C", "H4", "C#", "Cx4", "C10", "C-2", "4C", "C4 "})
    EXPECT_FALSE(Synth::NoteFrequency(bad).has_value()) << bad;
}

TEST(SynthTest, EveryWaveSoundsForItsLengthAndStaysInRange) {
  for (auto wave : {Engine::Wave::Square, Engine::Wave::Triangle, Engine::Wave::Saw,
                    Engine::Wave::Sine, Engine::Wave::Noise}) {
    Engine::SynthVoice voice;
    voice.Shape = wave;
    voice.Pitch = 440.0f;
    voice.Duration = 0.1f;
    voice.Release = 0.05f;
    std::vector<float> out(static_cast<std::size_t>(Synth::FrameCount(voice)));
    // Duration plus release is 0.15 s, or 7200 frames at 48000 a second.
    EXPECT_EQ(out.size(), 7200u);
    Synth::AddVoice(voice, out.data(), static_cast<int>(out.size()), 0);
    EXPECT_GT(Rms(out), 0.1f);
    EXPECT_LE(Peak(out), 1.1f);
  }
}

TEST(SynthTest, TailPastTheEndWrapsToTheStartWhenAsked) {
  Engine::SynthVoice voice;
  voice.Duration = 0.05f;
  voice.Release = 0.05f;
  std::vector<float> dropped(2400), wrapped(2400);
  // The voice lasts 0.1 s, or 4800 frames, but only 1200 remain after its start. The first half of
  // the buffer can therefore hold sound only if the excess is wrapped round.
  Synth::AddVoice(voice, dropped.data(), 2400, 1200);
  Synth::AddVoice(voice, wrapped.data(), 2400, 1200, true);
  EXPECT_EQ(Rms(dropped, 0, 1200), 0.0f);
  EXPECT_GT(Rms(wrapped, 0, 1200), 0.0f);
}

TEST(SoundEffectLoaderTest, RendersNamedClipsAsLongAsTheirLastVoice) {
  auto result = SoundEffectLoader::Parse(R"(
[blip]
  [[blip.voices]]
  wave = "square"
  pitch = "C5"
  duration = 0.1
  release = 0.05

[chime]
volume = 0.5
  [[chime.voices]]
  wave = "triangle"
  notes = ["C5", "E5", "G5"]
  step = 0.1
  duration = 0.05
  release = 0.05
  [[chime.voices]]
  wave = "noise"
  pitch = 8000
  at = 0.02
  duration = 0.01
  release = 0.0
)",
                                         "inline.toml");
  ASSERT_TRUE(result.Ok()) << result.Errors.front().Message();
  ASSERT_EQ(result.Clips.size(), 2u);
  const SoundClip& blip = result.Clips[0];
  const SoundClip& chime = result.Clips[1];
  EXPECT_EQ(blip.Name, "blip");
  EXPECT_EQ(blip.Channels, 1);
  EXPECT_NEAR(blip.Length(), 0.15f, 1e-4f);
  EXPECT_EQ(chime.Name, "chime");
  EXPECT_NEAR(chime.Length(), 0.3f, 1e-4f);  // third note at 0.2 s, held 0.05, released 0.05
  EXPECT_GT(Rms(blip.Samples), 0.1f);
  // Samples 9600 to 12000 are 0.2 s to 0.25 s, the held part of the third note. The noise voice is
  // over by 0.03 s and cannot make this pass.
  EXPECT_GT(Rms(chime.Samples, 9600, 12000), 0.01f) << "the third note sounds";
  EXPECT_LE(Peak(chime.Samples), 1.0f);
}

TEST(SoundEffectLoaderTest, PilesOfVoicesAreBroughtUnderFullScale) {
  std::string text = "[loud]\n";
  // Six identical voices at full sustain add up far beyond 1.0. The checks below want the result
  // scaled just under full scale, so the lower bound catches one turned down too much.
  for (int i = 0; i < 6; ++i)
    text += "[[loud.voices]]\nwave = \"square\"\npitch = \"C4\"\nsustain = 1.0\n";
  auto result = SoundEffectLoader::Parse(text, "loud.toml");
  ASSERT_TRUE(result.Ok());
  EXPECT_LE(Peak(result.Clips[0].Samples), 1.0f);
  EXPECT_GT(Peak(result.Clips[0].Samples), 0.8f);
}

// Each pattern has eight steps, where "-" holds a note and "." rests; the lead of pattern "b" is
// one row of eight written over two lines. A full gate and zero release make the lead stop exactly
// on a step, which the silence checks rely on.
constexpr const char* SONG = R"(
tempo = 120
order = ["a", "b"]

[channels.lead]
wave = "square"
pan = -1
release = 0.0
gate = 1.0

[channels.beat]
drums = true

[drums.k]
wave = "sine"
pitch = 120
pitch_end = 40
duration = 0.05
release = 0.05

[patterns.a]
lead = "C5 - - - E5 - . ."
beat = "k . . . k . . ."

[patterns.b]
lead = """
G5 - - -
C6 - - -"""
)";

TEST(MusicLoaderTest, RendersTheOrderAtTheTempoInStereo) {
  auto result = MusicLoader::Parse(SONG, "song.toml", "song");
  ASSERT_TRUE(result.Ok()) << result.Errors.front().Message();
  const SoundClip& clip = *result.Clip;
  EXPECT_EQ(clip.Name, "song");
  EXPECT_EQ(clip.Channels, 2);
  EXPECT_NEAR(clip.Length(), 16 * 0.125f, 1e-4f);  // 16 sixteenths at 120 beats a minute
  EXPECT_GT(Rms(clip.Floats()), 0.05f);
  EXPECT_LE(Peak(clip.Floats()), 1.0f);
}

TEST(MusicLoaderTest, RestsAreSilentAndPanPlacesTheChannel) {
  auto result = MusicLoader::Parse(SONG, "song.toml", "song");
  ASSERT_TRUE(result.Ok());
  const std::vector<float> s = result.Clip->Floats();
  // Steps 6 and 7 of pattern "a" rest, and the kick of step 4 has died away by then.
  std::vector<float> rest(s.begin() + 2 * 6 * 6000, s.begin() + 2 * 8 * 6000);
  // A step is 0.125 s or 6000 frames, doubled for stereo. The stretch covers frames 36000 to
  // 48000, while the kick that starts at 24000 lasts 4800 frames and is over by 28800.
  EXPECT_LT(Rms(rest), 1e-4f);
  // The lead is hard left: in pattern "b" (no drums) the right side stays silent.
  std::vector<float> right;
  // Pattern "b" starts at step 8, frame 48000; the added 1 selects the right channel.
  for (std::size_t i = 2 * 8 * 6000 + 1; i < s.size(); i += 2) right.push_back(s[i]);
  EXPECT_LT(Rms(right), 1e-4f);
}

// Three short tracks whose 16-bit renders were fingerprinted when the whole track was still mixed
// in one float buffer: a loud one brought under full scale, a quiet one left as it is, and one
// that does not loop, so its tails run past the last step instead of wrapping to the start.
std::string Track(float volume, bool loop) {
  // At 150 beats a minute a step is 0.1 s or 4800 frames, so the 24 steps of "a", "b", "a" take
  // 115200 frames before any tail. Changing any of this text that affects the sound makes the
  // recorded fingerprints invalid.
  return "tempo = 150\norder = [\"a\", \"b\", \"a\"]\nloop = " +
         std::string(loop ? "true" : "false") +
         "\n[channels.lead]\nwave = \"saw\"\ncutoff = 3000\nrelease = 0.3\nvolume = " +
         std::to_string(volume) +
         "\npan = -0.4\n[channels.pad]\nwave = \"triangle\"\nvibrato_depth = 0.3\n"
         "vibrato_rate = 5\nrelease = 0.5\nvolume = " +
         std::to_string(volume) +
         "\npan = 0.6\n[channels.beat]\ndrums = true\nvolume = " + std::to_string(volume) +
         "\n[drums.s]\nwave = \"noise\"\n"
         "pitch = 8000\nduration = 0.04\nrelease = 0.2\n"
         "[patterns.a]\nlead = \"C5 - E5 - G5 - - -\"\npad = \"C3 - - - - - - -\"\n"
         "beat = \"s . s . s . s s\"\n"
         "[patterns.b]\nlead = \"A4 - - - F4 - - -\"\npad = \"F3 - - - - - - -\"\n";
}

// An order-sensitive hash that relies on unsigned multiplication wrapping round. The cast to 16
// unsigned bits keeps a negative sample from sign-extending into the upper bits: -1 enters as
// 65535. The recorded values hold only for these two constants.
std::uint64_t Fingerprint(const std::vector<std::int16_t>& samples) {
  std::uint64_t hash = 1469598103934665603u;
  for (std::int16_t s : samples) {
    hash ^= static_cast<std::uint16_t>(s);
    hash *= 1099511628211u;
  }
  return hash;
}

TEST(MusicLoaderTest, ChunkedRenderMatchesTheWholeBufferOneBitForBit) {
  struct Case {
    const char* what;
    float volume;
    bool loop;
    std::uint64_t wholeBuffer;
  };
  const Case cases[] = {
      {"loud", 1.0f, true, 18149549258280506484u},
      {"quiet", 0.1f, true, 15452538486759833982u},
      {"one-shot", 0.8f, false, 15673306591879550243u},
  };
  // Chunks that cut through notes, the loop seam and the tail; one larger than the track.
  const int chunks[] = {997, 4800, MusicLoader::CHUNK_FRAMES, 1 << 20};
  for (const Case& c : cases) {
    std::vector<std::int16_t> first;
    // 997 never lines up with the 4800-frame step, 4800 matches it exactly, and 1 << 20 takes the
    // whole track in one chunk.
    for (int chunk : chunks) {
      SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
      auto result = MusicLoader::Parse(Track(c.volume, c.loop), "track.toml", c.what, chunk);
      ASSERT_TRUE(result.Ok()) << result.Errors.front().Message();
      const std::vector<std::int16_t>& pcm = result.Clip->Deferred->Get();
      // The first chunk size supplies the reference for the others, so the sizes are compared with
      // each other even where the recorded fingerprints are not checked.
      if (first.empty()) first = pcm;
      EXPECT_EQ(pcm, first);
#if defined(__x86_64__)
      // Recorded from the whole-buffer mix on x86-64; another FPU may round a last bit apart.
      EXPECT_EQ(Fingerprint(pcm), c.wholeBuffer);
#endif
    }
  }
}

}  // namespace
