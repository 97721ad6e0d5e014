#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/MasterBus.h"

namespace Engine {

class MixerGroup;
class PcmStream;
struct SoundClip;

/// Mixes every SoundSource into float stereo at 48 kHz. One per Runtime.
///
/// Threads. The main thread owns the sources; the audio device pulls Mix from its own thread.
/// They share one table of voice states (clip, gains, pitch, loop, playhead, playing/paused)
/// behind a mutex that either side holds only to copy or write a few fields: a source's setter
/// writes its voice under the lock; Mix copies the playing voices out under the lock, renders
/// from the copy with the lock released, then writes the advanced playheads (and "ended") back
/// under the lock, skipping any voice the main thread restarted, stopped or reassigned in the
/// meantime (each such change bumps the voice's generation). So a clip's end becomes visible to
/// IsPlaying within one device block (1024 frames, ~21 ms), and the device thread never waits on
/// main-thread work.
///
/// Music is streamed: a voice playing a clip that renders by windows gets its own PcmStream, whose
/// worker keeps a few chunks written ahead of the playhead, so no track is held whole. The stream
/// is made when the voice is played with a device attached and dropped when it is stopped, played
/// again, given another clip or unregistered (once no mix in progress can still read it).
///
/// Headless, nothing pulls: AdvanceSilently moves the playheads by frame time instead, in whole
/// samples with the remainder carried to the next call. While a device is attached it does
/// nothing, so a backend may call it every frame either way.
class AudioMixer {
 public:
  /// Frames a second that Mix writes and the device is opened at.
  static constexpr int SAMPLE_RATE = 48000;
  /// Frames per device block requested from the audio device.
  static constexpr int DEVICE_BLOCK_FRAMES = 1024;
  /// Frames of a streamed clip written at a time (see PcmStream): enough that a note sounding into
  /// a chunk is rarely synthesized twice, few enough that a voice's ring of three stays small
  /// (16-bit stereo: 384 KB).
  static constexpr int STREAM_CHUNK_FRAMES = 1 << 15;

  /// A mixer without a device: silent until a backend attaches one.
  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  /// Detaches (closes) the device first, so no callback outlives the mixer.
  ~AudioMixer();

  /// Writes `frames` interleaved stereo frames (2 * frames floats) and advances every playing
  /// voice. Called by the device thread, or by tests and benchmarks directly; one caller at a
  /// time (it reuses its scratch).
  void Mix(float* out, int frames);
  /// Advances every playing voice by `seconds` without output (headless, or no device).
  void AdvanceSilently(float seconds);
  /// `--mute`: Mix writes silence but the playheads still move.
  void SetMuted(bool muted);
  bool Muted() const;

  /// Called by the device backend once it pulls Mix; `detach` closes the device and is run by
  /// DetachDevice or the destructor.
  void AttachDevice(std::function<void()> detach);
  /// Closes the device (if any); the mixer keeps its sources and falls back to AdvanceSilently.
  void DetachDevice();
  /// Whether a device pulls Mix now.
  bool HasDevice() const;

  /// The output stage every mixed block goes through (make-up gain and limiter).
  MasterBus& Master() { return master; }

  /// Voices currently playing (not paused), for diagnostics and tests.
  int PlayingVoiceCount() const;
  /// Blocks until every streamed voice has its next chunks written (tests, benchmarks).
  void WaitForStreams() const;
  /// Blocks a streamed voice had to sit out because its chunk was not written in time.
  int StreamUnderruns() const { return underruns.load(std::memory_order_relaxed); }

 private:
  friend class SoundSource;
  friend class MixerGroup;

  struct Voice {
    const SoundClip* Clip = nullptr;
    const MixerGroup* Group = nullptr;
    /// Where a streamed clip is read from (owned by `streams`), else null.
    PcmStream* Stream = nullptr;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    /// Playhead in frames of the clip.
    double Position = 0.0;
    /// Gain last applied by Mix (ramped towards the target to avoid clicks); < 0 before the first.
    float AppliedGain = -1.0f;
    std::uint64_t Generation = 0;
    bool Loop = false;
    bool Playing = false;
    bool Paused = false;
    bool InUse = false;
  };
  struct MixJob {
    int Slot = 0;
    Voice State;
    float TargetGain = 0.0f;
    bool Ended = false;
  };

  // Called by SoundSource and MixerGroup on the main thread.
  int Register();
  void Unregister(int slot);
  template <class Change>
  void Edit(int slot, Change&& change, bool restart) {
    std::lock_guard lock(mutex);
    Voice& voice = voices[static_cast<std::size_t>(slot)];
    change(voice);
    if (restart) voice.Generation = ++generationCounter;
  }
  Voice Read(int slot) const;
  void ForgetGroup(const MixerGroup* group);
  // Main thread. A stream for `clip` when it is music a device hears, else null (after asking a
  // deferred clip for its whole render instead).
  PcmStream* OpenStream(const SoundClip* clip);
  // Under the lock: gives `voice` its new stream and retires the one it had.
  void ReplaceStream(Voice& voice, PcmStream* stream);
  // Main thread: drops retired streams that no mix can still be reading.
  void CollectStreams();

  static bool Advance(Voice& voice, double frames);
  void Render(MixJob& job, float* out, int frames);
  template <class Source>
  void RenderFrom(Source& source, MixJob& job, float* out, int frames);

  struct HeldStream {
    std::shared_ptr<PcmStream> Stream;
    std::uint64_t RetiredAt = 0;
    bool Retired = false;
  };

  mutable std::mutex mutex;
  std::vector<Voice> voices;
  std::vector<int> freeSlots;
  std::vector<MixJob> jobs;  // scratch of the device thread, reserved up front
  // Main thread only. The device thread reads them through Voice::Stream, so a retired one is
  // kept until the mix that may have copied its pointer is over: `mixes` is odd while a mix runs.
  std::vector<HeldStream> streams;
  std::atomic<std::uint64_t> mixes{0};
  std::atomic<int> underruns{0};
  std::uint64_t generationCounter = 0;
  double silentRemainder = 0.0;
  std::function<void()> deviceDetach;
  bool deviceAttached = false;
  std::atomic<bool> muted{false};
  MasterBus master;
};

}  // namespace Engine
