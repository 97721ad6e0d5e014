#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

/// The oscillator of a synth voice.
enum class Wave { Square, Triangle, Saw, Sine, Noise };

/// One synthesised note: an oscillator shaped by an ADSR envelope, with an optional pitch slide,
/// vibrato and low-pass. Times in seconds, pitches in Hz, levels 0..1.
struct SynthVoice {
  Wave Shape = Wave::Square;
  /// Fraction of the period the square is high.
  float Duty = 0.5f;
  /// Start pitch; for noise, how often the noise takes a new value (higher = hissier).
  float Pitch = 440.0f;
  /// Slide target; <= 0 means no slide.
  float PitchEnd = 0.0f;
  /// Seconds the slide takes (exponential, i.e. even in semitones); <= 0 means Duration.
  float Slide = 0.0f;
  float VibratoDepth = 0.0f;  ///< semitones
  float VibratoRate = 0.0f;   ///< Hz
  float Attack = 0.005f;
  float Decay = 0.05f;
  float Sustain = 0.7f;
  float Release = 0.05f;
  /// Seconds the note is held (attack, decay, sustain) before its release starts.
  float Duration = 0.1f;
  /// Low-pass cutoff in Hz (12 dB/octave); <= 0 leaves the wave open.
  float Cutoff = 0.0f;
  float Volume = 1.0f;
  /// Seed of the noise generator, so a render repeats exactly.
  std::uint32_t Seed = 1;

  /// Duration plus release.
  float Length() const { return Duration + Release; }
};

/// Renders voices into float buffers at 48 kHz; pure functions, any thread.
class Synth {
 public:
  static constexpr int SAMPLE_RATE = 48000;

  /// Frames `seconds` last at 48 kHz, rounded up.
  static int FrameCount(float seconds);
  /// Frames `voice` lasts (its Length).
  static int FrameCount(const SynthVoice& voice);
  /// Adds `voice` into `out` (mono, `frames` long) starting at frame `offset`; the part that falls
  /// past `frames` wraps to the start when `wrap` (seamless music loops), else is dropped.
  static void AddVoice(const SynthVoice& voice, float* out, int frames, int offset,
                       bool wrap = false);
  /// AddVoice into a buffer `frames` long of which `out` holds only the `windowFrames` frames from
  /// `windowStart`: a long track can be rendered a piece at a time, each piece the same to the bit
  /// as those frames of one whole render.
  static void AddVoiceWindow(const SynthVoice& voice, float* out, int windowStart, int windowFrames,
                             int frames, int offset, bool wrap);

  /// Hz of a note name: "A4" = 440, "C#5", "Eb3", "c4" (C-1 to B9); nothing for a bad name.
  static std::optional<float> NoteFrequency(std::string_view name);
  /// The wave of "square", "triangle", "saw", "sine", "noise"; nothing for another word.
  static std::optional<Wave> ParseWave(std::string_view name);
};

}  // namespace Engine
