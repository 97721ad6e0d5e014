/*
 * Mixes the playing voices into one stereo block for the audio device. `Mix` copies the voices
 * under the lock, renders the copies without it, and takes it again to write positions back, so
 * callers that change voices do not wait for rendering. Two counters make this work: a voice's
 * generation tells whether its slot still has the same owner, and `mixes` is odd while copied
 * stream pointers may be in use. Without a device, `AdvanceSilently` moves the positions instead.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioListener.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/internal/PcmStream.h"

namespace Engine {

namespace {
// The device thread copies into scratch reserved here, so it never allocates for a normal scene.
constexpr std::size_t RESERVED_VOICES = 256;
}  // namespace

AudioMixer::AudioMixer() {
  voices.reserve(RESERVED_VOICES);
  jobs.reserve(RESERVED_VOICES);
}

// The device is detached first, because a mix still running could be reading the streams that are
// stopped next.
AudioMixer::~AudioMixer() {
  DetachDevice();
  for (HeldStream& held : streams) held.Stream->Stop();
}

// Reuses the slot freed last, or adds one at the end. Slots are indexes because the vector may
// move its voices when it grows.
int AudioMixer::Register() {
  std::lock_guard lock(mutex);
  int slot = 0;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<int>(voices.size());
    voices.emplace_back();
  }
  Voice& voice = voices[static_cast<std::size_t>(slot)];
  voice = Voice{};
  voice.InUse = true;
  // A new number for each owner. If slot 3 was copied by a mix at generation 7, then freed (8) and
  // taken again (9), the mix sees that 7 is not 9 and leaves the new voice alone.
  voice.Generation = ++generationCounter;
  return slot;
}

void AudioMixer::Unregister(int slot) {
  std::lock_guard lock(mutex);
  Voice& voice = voices[static_cast<std::size_t>(slot)];
  // Must come before the voice is cleared: clearing it first would lose the pointer by which its
  // stream is found and retired.
  ReplaceStream(voice, nullptr);
  CollectStreams();
  voice = Voice{};
  voice.Generation = ++generationCounter;
  freeSlots.push_back(slot);
}

AudioMixer::Voice AudioMixer::Read(int slot) const {
  std::lock_guard lock(mutex);
  return voices[static_cast<std::size_t>(slot)];
}

// `Mix` reads the group's volume under this same lock, so once this returns no voice leads to the
// group; its voices play on at a group volume of 1.
void AudioMixer::ForgetGroup(const MixerGroup* group) {
  std::lock_guard lock(mutex);
  for (Voice& voice : voices)
    if (voice.Group == group) voice.Group = nullptr;
}

// Gives a stream for a clip that is not held whole, or null. Null without a device also means no
// render is requested; otherwise a clip that cannot stream is asked for in full and plays once it
// is ready.
PcmStream* AudioMixer::OpenStream(const SoundClip* clip) {
  CollectStreams();
  if (!clip || !clip->Deferred || !deviceAttached) return nullptr;
  // Once something has rendered the whole clip (a tool, a test), it is read from there.
  if (clip->Deferred->Streams() && !clip->Deferred->Ready()) {
    if (auto stream = PcmStream::Start(clip->Deferred)) {
      streams.push_back(HeldStream{stream});
      return stream.get();
    }
  }
  clip->Deferred->Request();
  return nullptr;
}

// The old stream is stopped and marked but not freed here, because a running mix may hold its
// pointer in a job. `CollectStreams` frees it later, judging by the count noted in `RetiredAt`.
void AudioMixer::ReplaceStream(Voice& voice, PcmStream* stream) {
  if (voice.Stream == stream) return;
  if (voice.Stream) {
    for (HeldStream& held : streams) {
      if (held.Stream.get() != voice.Stream || held.Retired) continue;
      held.Retired = true;
      held.RetiredAt = mixes.load();
      held.Stream->Stop();
    }
  }
  voice.Stream = stream;
}

void AudioMixer::CollectStreams() {
  const std::uint64_t now = mixes.load();
  // A stream retired while no mix ran, or before the mix then running ended, is read by no one.
  std::erase_if(streams, [now](const HeldStream& held) {
    // Retired at 6, an even count, it can go at once. Retired at 7, it stays while the count is
    // still 7 and goes when the mix ends and makes it 8.
    return held.Retired && (held.RetiredAt % 2 == 0 || held.RetiredAt != now);
  });
}

void AudioMixer::WaitForStreams() const {
  // Retired streams are passed over, as they have already been stopped.
  for (const HeldStream& held : streams)
    if (!held.Retired) held.Stream->WaitFilled();
}

// Moves a voice on without rendering it and returns true when it has ended. At position 90 of 100,
// 20 frames at pitch 1.5 reach 120: a loop goes on from 20, a one-shot stops and returns to 0.
bool AudioMixer::Advance(Voice& voice, double frames) {
  const int length = voice.Clip ? voice.Clip->FrameCount() : 0;
  // No clip or an empty one counts as ended, which also keeps a length of 0 away from `fmod`.
  if (length == 0) {
    voice.Playing = false;
    voice.Position = 0.0;
    return true;
  }
  voice.Position += frames * voice.Pitch;
  if (voice.Position < length) return false;
  if (voice.Loop) {
    voice.Position = std::fmod(voice.Position, static_cast<double>(length));
    return false;
  }
  voice.Playing = false;
  voice.Position = 0.0;
  return true;
}

namespace {

float ToFloat(float sample) {
  return sample;
}
float ToFloat(std::int16_t sample) {
  // 32767 becomes 1.0 and -32768 falls just below -1; the clamp at the end of `Mix` takes care of
  // such excess.
  return static_cast<float>(sample) * (1.0f / 32767.0f);
}

// A frame of a mono or stereo clip, mono read on both sides.
template <class Sample>
void ReadFrame(const Sample* data, int channels, int index, float& left, float& right) {
  left = ToFloat(data[channels * index]);
  right = channels == 2 ? ToFloat(data[channels * index + 1]) : left;
}

// A clip held whole.
template <class Sample>
struct WholeSource {
  const Sample* Data;
  int Channels;

  // A negative `next` means there is no following frame, and silence is given in its place.
  bool Frames(int index, int next, float (&a)[2], float (&b)[2]) {
    ReadFrame(Data, Channels, index, a[0], a[1]);
    if (next >= 0)
      ReadFrame(Data, Channels, next, b[0], b[1]);
    else
      b[0] = b[1] = 0.0f;
    return true;
  }
};

// A streamed clip, read a chunk at a time; false when a frame's chunk is not written yet.
struct StreamSource {
  PcmStream& Stream;
  int Chunk = -1;
  int Begin = 0;
  int End = 0;
  const std::int16_t* Current = nullptr;
  const std::int16_t* Following = nullptr;

  bool Frames(int index, int next, float (&a)[2], float (&b)[2]) {
    const int channels = Stream.Channels();
    // `Begin` and `End` start equal, so the first frame asked for always fetches a chunk; after
    // that the chunk is kept until the index leaves it.
    if (index < Begin || index >= End) {
      Chunk = PcmStream::ChunkOf(index);
      Current = Stream.Acquire(Chunk);
      Following = nullptr;
      Begin = Chunk * PcmStream::CHUNK_FRAMES;
      End = std::min(Begin + PcmStream::CHUNK_FRAMES, Stream.Frames());
      if (!Current) {
        // An empty range, so that no index can match a chunk that is not there.
        Begin = End = 0;
        return false;
      }
    }
    ReadFrame(Current, channels, index - Begin, a[0], a[1]);
    if (next < 0) {
      b[0] = b[1] = 0.0f;
    } else if (next >= Begin && next < End) {
      ReadFrame(Current, channels, next - Begin, b[0], b[1]);
    } else {
      // The next frame opens the following chunk: the next one, or the first at a loop's seam.
      const int following = Stream.Next(Chunk);
      // Looked up once and kept until the current chunk changes. Counted from its own chunk's
      // start, the frame wanted here has index 0.
      if (!Following) Following = Stream.Peek(following);
      if (!Following) return false;
      ReadFrame(Following, channels, next - following * PcmStream::CHUNK_FRAMES, b[0], b[1]);
    }
    return true;
  }
};

}  // namespace

// Linear interpolation between neighbouring frames; a loop reads across its seam, a one-shot clip
// fades into silence after its last frame. A streamed voice whose chunk is not there yet sits out
// the rest of the block where it is, rather than wait for it on the device thread.
template <class Source>
void AudioMixer::RenderFrom(Source& source, MixJob& job, float* out, int frames) {
  Voice& voice = job.State;
  const SoundClip& clip = *voice.Clip;
  const int length = clip.FrameCount();
  const double step = voice.Pitch;
  // A negative applied gain marks a voice with no earlier block, which starts at its target.
  // Otherwise the gain slides from the last value to the new one across the block, so a volume
  // change does not click: 0.5 to 1.0 over 500 frames adds 0.001 per frame.
  const float startGain = voice.AppliedGain < 0.0f ? job.TargetGain : voice.AppliedGain;
  const float gainStep = (job.TargetGain - startGain) / static_cast<float>(frames);
  float gain = startGain;
  double position = voice.Position;
  for (int i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!voice.Loop) {
        job.Ended = true;
        break;
      }
      // `fmod` and not a reset to 0, so the fraction and any overshoot from the pitch are kept and
      // the loop stays in time.
      position = std::fmod(position, static_cast<double>(length));
    }
    const int index = static_cast<int>(position);
    const float frac = static_cast<float>(position - index);
    int next = index + 1;
    if (next >= length) next = voice.Loop ? 0 : -1;
    float a[2];
    float b[2];
    if (!source.Frames(index, next, a, b)) {
      underruns.fetch_add(1, std::memory_order_relaxed);
      break;
    }
    // At position 10.25 the result is three quarters of frame 10 and one quarter of frame 11.
    const float left = a[0] + (b[0] - a[0]) * frac;
    const float right = a[1] + (b[1] - a[1]) * frac;
    // Added, not assigned: the voices share the block, which `Mix` cleared beforehand.
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    gain += gainStep;
    position += step;
  }
  // Catches a one-shot whose last step reached the end just as the block filled, so it ends now
  // and not one block later.
  if (!voice.Loop && position >= length) job.Ended = true;
  voice.AppliedGain = job.TargetGain;
  if (job.Ended) {
    voice.Playing = false;
    voice.Position = 0.0;
  } else {
    voice.Position = position;
  }
}

// Picks the source of the samples: floats held in the clip, the voice's own stream, or the
// finished 16-bit render. The stream comes before the render, so a voice that has one keeps to it.
void AudioMixer::Render(MixJob& job, float* out, int frames) {
  const SoundClip& clip = *job.State.Clip;
  if (!clip.Deferred) {
    WholeSource<float> source{clip.Samples.data(), clip.Channels};
    RenderFrom(source, job, out, frames);
  } else if (job.State.Stream) {
    StreamSource source{*job.State.Stream};
    RenderFrom(source, job, out, frames);
  } else if (const std::int16_t* pcm = clip.Deferred->Ready()) {
    WholeSource<std::int16_t> source{pcm, clip.Channels};
    RenderFrom(source, job, out, frames);
  }
  // Not rendered yet: the voice holds its place and starts once the samples are there.
}

void AudioMixer::Mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  if (frames <= 0) return;
  const float listener = AudioListener::MasterVolume();
  jobs.clear();
  {
    std::lock_guard lock(mutex);
    for (std::size_t i = 0; i < voices.size(); ++i) {
      const Voice& voice = voices[i];
      if (!voice.InUse || !voice.Playing || voice.Paused || !voice.Clip) continue;
      // Read under the lock that `ForgetGroup` takes, so the group cannot be dropped from the
      // voice between the test and the call.
      const float group = voice.Group ? voice.Group->Volume() : 1.0f;
      jobs.push_back(MixJob{static_cast<int>(i), voice, voice.Volume * group * listener, false});
    }
    mixes.fetch_add(1);  // odd: the streams just copied may be read until the matching add
  }
  for (MixJob& job : jobs) Render(job, out, frames);
  mixes.fetch_add(1);
  {
    std::lock_guard lock(mutex);
    for (const MixJob& job : jobs) {
      Voice& voice = voices[static_cast<std::size_t>(job.Slot)];
      // The slot was freed or given to another owner while the block was rendered; the result
      // belongs to the old one and is discarded.
      if (voice.Generation != job.State.Generation) continue;
      voice.Position = job.State.Position;
      voice.AppliedGain = job.State.AppliedGain;
      if (job.Ended) voice.Playing = false;
    }
  }
  // Muting comes after rendering, so voices keep moving and ending as usual and sound returns at
  // the right place.
  if (muted.load(std::memory_order_relaxed)) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    return;
  }
  // The clamp follows the master processing so that whatever it adds is limited too.
  master.Process(out, frames, SAMPLE_RATE);
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::AdvanceSilently(float seconds) {
  CollectStreams();
  // With a device attached `Mix` moves the positions, and moving them here as well would count the
  // time twice.
  if (deviceAttached || seconds <= 0.0f) return;
  const double total = static_cast<double>(seconds) * SAMPLE_RATE + silentRemainder;
  const double whole = std::floor(total);
  // Carries the part of a frame left over to the next call. If each call is worth 100.5 frames,
  // the first moves 100 and the second 101, so short steps do not fall behind.
  silentRemainder = total - whole;
  if (whole <= 0.0) return;
  std::lock_guard lock(mutex);
  for (Voice& voice : voices)
    if (voice.InUse && voice.Playing && !voice.Paused) Advance(voice, whole);
}

void AudioMixer::SetMuted(bool value) {
  muted.store(value, std::memory_order_relaxed);
}

bool AudioMixer::Muted() const {
  return muted.load(std::memory_order_relaxed);
}

void AudioMixer::AttachDevice(std::function<void()> detach) {
  DetachDevice();
  deviceDetach = std::move(detach);
  deviceAttached = true;
}

void AudioMixer::DetachDevice() {
  if (!deviceAttached) return;
  // The flag and the callback are cleared before the callback runs, so a nested call to
  // `DetachDevice` returns at once and the callback cannot run twice.
  deviceAttached = false;
  auto detach = std::move(deviceDetach);
  deviceDetach = nullptr;
  if (detach) detach();
}

bool AudioMixer::HasDevice() const {
  return deviceAttached;
}

int AudioMixer::PlayingVoiceCount() const {
  std::lock_guard lock(mutex);
  int count = 0;
  for (const Voice& voice : voices)
    if (voice.InUse && voice.Playing && !voice.Paused && voice.Clip) ++count;
  return count;
}

}  // namespace Engine
