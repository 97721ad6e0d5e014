#include "engine/audio/internal/Synth.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float PI = 3.14159265358979f;
// Pitch, slide and vibrato change slowly next to the wave itself, so they are worked out once
// every CONTROL_FRAMES frames; this keeps pow/sin out of the per-sample loop.
constexpr int CONTROL_FRAMES = 16;

// Softens the jump of a square or saw edge over one sample, which removes most of the aliasing
// a naive oscillator has at high pitches (polyBLEP).
float PolyBlep(float phase, float increment) {
  if (phase < increment) {
    const float t = phase / increment;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - increment) {
    const float t = (phase - 1.0f) / increment;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// sin(2 pi phase) for phase in [0, 1): a parabola refined once, well under 0.1% off.
float FastSine(float phase) {
  const float x = 0.5f - phase;  // sin(2 pi phase) = sin(2 pi x) with x in (-0.5, 0.5]
  float y = 8.0f * x - 16.0f * x * std::fabs(x);
  y = 0.225f * (y * std::fabs(y) - y) + y;
  return y;
}

struct Noise {
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

int Synth::FrameCount(float seconds) {
  // The small slack keeps float noise (0.15f s is 7200.0005 frames) from adding a frame.
  return std::max(0, static_cast<int>(std::ceil(seconds * SAMPLE_RATE - 0.01f)));
}

int Synth::FrameCount(const SynthVoice& voice) {
  return FrameCount(voice.Length());
}

void Synth::AddVoice(const SynthVoice& voice, float* out, int frames, int offset, bool wrap) {
  AddVoiceWindow(voice, out, 0, frames, frames, offset, wrap);
}

void Synth::AddVoiceWindow(const SynthVoice& voice, float* out, int windowStart, int windowFrames,
                           int frames, int offset, bool wrap) {
  const int count = FrameCount(voice);
  if (count == 0 || frames <= 0 || windowFrames <= 0) return;
  const int windowEnd = windowStart + windowFrames;
  // The samples are worked out from the voice's start whatever the window (the oscillator and
  // filter carry state), but a voice that cannot reach the window is skipped, and one that does
  // stops once it has passed it. Only a tail wrapping past the track's end runs whole.
  int stop = count;
  if (!wrap || offset + count <= frames) {
    const int end = std::min(offset + count, frames);
    if (end <= windowStart || offset >= windowEnd) return;
    stop = std::min(count, windowEnd - offset);
  }
  const float sampleTime = 1.0f / SAMPLE_RATE;
  const float attack = std::max(voice.Attack, 0.0f);
  const float decay = std::max(voice.Decay, 0.0f);
  const float sustain = std::clamp(voice.Sustain, 0.0f, 1.0f);
  const float hold = std::max(voice.Duration, 0.0f);
  const float release = std::max(voice.Release, 0.0f);
  auto heldLevel = [&](float t) {
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1.0f - (1.0f - sustain) * (t - attack) / decay;
    return sustain;
  };
  const float releaseFrom = heldLevel(hold);
  const bool slides = voice.PitchEnd > 0.0f && voice.Pitch > 0.0f;
  const float slideTime = voice.Slide > 0.0f ? voice.Slide : std::max(hold, sampleTime);
  const float slideRatio = slides ? voice.PitchEnd / voice.Pitch : 1.0f;
  const float lowPass =
      voice.Cutoff > 0.0f ? 1.0f - std::exp(-2.0f * PI * voice.Cutoff / SAMPLE_RATE) : 1.0f;
  const float duty = std::clamp(voice.Duty, 0.01f, 0.99f);
  Noise noise{voice.Seed == 0 ? 0x9e3779b9u : voice.Seed};
  float noiseValue = noise.Next();

  float phase = 0.0f;
  float increment = 0.0f;
  float filter1 = 0.0f;
  float filter2 = 0.0f;
  for (int i = 0; i < stop; ++i) {
    const float t = static_cast<float>(i) * sampleTime;
    if (i % CONTROL_FRAMES == 0) {
      float frequency = voice.Pitch;
      if (slides) frequency *= std::pow(slideRatio, std::min(t / slideTime, 1.0f));
      if (voice.VibratoDepth != 0.0f && voice.VibratoRate > 0.0f)
        frequency *=
            std::exp2(voice.VibratoDepth / 12.0f * std::sin(2.0f * PI * voice.VibratoRate * t));
      increment = std::clamp(frequency * sampleTime, 0.0f, 1.0f);
    }
    float sample = 0.0f;
    switch (voice.Shape) {
      case Wave::Square: {
        sample = phase < duty ? 1.0f : -1.0f;
        sample += PolyBlep(phase, increment);
        float falling = phase + 1.0f - duty;
        if (falling >= 1.0f) falling -= 1.0f;
        sample -= PolyBlep(falling, increment);
        // A narrow square sits mostly low; centring it keeps the mix free of a DC offset.
        sample -= 2.0f * duty - 1.0f;
        break;
      }
      case Wave::Triangle:
        sample = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        break;
      case Wave::Saw:
        sample = 2.0f * phase - 1.0f - PolyBlep(phase, increment);
        break;
      case Wave::Sine:
        sample = FastSine(phase);
        break;
      case Wave::Noise:
        sample = noiseValue;
        break;
    }
    phase += increment;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      if (voice.Shape == Wave::Noise) noiseValue = noise.Next();
    }
    if (voice.Cutoff > 0.0f) {
      filter1 += lowPass * (sample - filter1);
      filter2 += lowPass * (filter1 - filter2);
      sample = filter2;
    }
    float level = 0.0f;
    if (t < hold) {
      level = heldLevel(t);
    } else if (release > 0.0f) {
      level = releaseFrom * std::max(0.0f, 1.0f - (t - hold) / release);
    }
    int at = offset + i;
    if (at >= frames) {
      if (!wrap) break;
      at %= frames;
    }
    if (at >= windowStart && at < windowEnd) out[at - windowStart] += sample * level * voice.Volume;
  }
}

std::optional<float> Synth::NoteFrequency(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(name[0] | 0x20);
  if (letter < 'a' || letter > 'g') return std::nullopt;
  int semitone = SEMITONES[letter - 'a'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  bool negative = false;
  if (at < name.size() && name[at] == '-') {
    negative = true;
    ++at;
  }
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
  const int octave = negative ? -(name[at] - '0') : name[at] - '0';
  if (octave < -1) return std::nullopt;
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

std::optional<Wave> Synth::ParseWave(std::string_view name) {
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "sine") return Wave::Sine;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

}  // namespace Engine
