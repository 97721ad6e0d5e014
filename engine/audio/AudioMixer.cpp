#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioListener.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/SoundClip.h"

namespace Engine {

namespace {
// The device thread copies into scratch reserved here, so it never allocates for a normal scene.
constexpr std::size_t RESERVED_VOICES = 256;
}  // namespace

AudioMixer::AudioMixer() {
  voices.reserve(RESERVED_VOICES);
  jobs.reserve(RESERVED_VOICES);
}

AudioMixer::~AudioMixer() {
  DetachDevice();
}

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
  voice.Generation = ++generationCounter;
  return slot;
}

void AudioMixer::Unregister(int slot) {
  std::lock_guard lock(mutex);
  Voice& voice = voices[static_cast<std::size_t>(slot)];
  voice = Voice{};
  voice.Generation = ++generationCounter;
  freeSlots.push_back(slot);
}

AudioMixer::Voice AudioMixer::Read(int slot) const {
  std::lock_guard lock(mutex);
  return voices[static_cast<std::size_t>(slot)];
}

void AudioMixer::ForgetGroup(const MixerGroup* group) {
  std::lock_guard lock(mutex);
  for (Voice& voice : voices)
    if (voice.Group == group) voice.Group = nullptr;
}

bool AudioMixer::Advance(Voice& voice, double frames) {
  const int length = voice.Clip ? voice.Clip->FrameCount() : 0;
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
  return static_cast<float>(sample) * (1.0f / 32767.0f);
}

}  // namespace

// Linear interpolation between neighbouring frames; a loop reads across its seam, a one-shot clip
// fades into silence after its last frame.
template <class Sample>
void AudioMixer::RenderFrom(const Sample* data, MixJob& job, float* out, int frames) {
  Voice& voice = job.State;
  const SoundClip& clip = *voice.Clip;
  const int length = clip.FrameCount();
  const bool stereo = clip.Channels == 2;
  const double step = voice.Pitch;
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
      position = std::fmod(position, static_cast<double>(length));
    }
    const int index = static_cast<int>(position);
    const float frac = static_cast<float>(position - index);
    int next = index + 1;
    if (next >= length) next = voice.Loop ? 0 : -1;
    float left = 0.0f;
    float right = 0.0f;
    if (stereo) {
      const float l0 = ToFloat(data[2 * index]);
      const float r0 = ToFloat(data[2 * index + 1]);
      const float l1 = next >= 0 ? ToFloat(data[2 * next]) : 0.0f;
      const float r1 = next >= 0 ? ToFloat(data[2 * next + 1]) : 0.0f;
      left = l0 + (l1 - l0) * frac;
      right = r0 + (r1 - r0) * frac;
    } else {
      const float s0 = ToFloat(data[index]);
      const float s1 = next >= 0 ? ToFloat(data[next]) : 0.0f;
      left = right = s0 + (s1 - s0) * frac;
    }
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    gain += gainStep;
    position += step;
  }
  if (!voice.Loop && position >= length) job.Ended = true;
  voice.AppliedGain = job.TargetGain;
  if (job.Ended) {
    voice.Playing = false;
    voice.Position = 0.0;
  } else {
    voice.Position = position;
  }
}

void AudioMixer::Render(MixJob& job, float* out, int frames) {
  const SoundClip& clip = *job.State.Clip;
  if (!clip.Deferred) {
    RenderFrom(clip.Samples.data(), job, out, frames);
  } else if (const std::int16_t* pcm = clip.Deferred->Ready()) {
    RenderFrom(pcm, job, out, frames);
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
      const float group = voice.Group ? voice.Group->Volume() : 1.0f;
      jobs.push_back(MixJob{static_cast<int>(i), voice, voice.Volume * group * listener, false});
    }
  }
  for (MixJob& job : jobs) Render(job, out, frames);
  {
    std::lock_guard lock(mutex);
    for (const MixJob& job : jobs) {
      Voice& voice = voices[static_cast<std::size_t>(job.Slot)];
      if (voice.Generation != job.State.Generation) continue;
      voice.Position = job.State.Position;
      voice.AppliedGain = job.State.AppliedGain;
      if (job.Ended) voice.Playing = false;
    }
  }
  if (muted.load(std::memory_order_relaxed)) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    return;
  }
  master.Process(out, frames, SAMPLE_RATE);
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::AdvanceSilently(float seconds) {
  if (deviceAttached || seconds <= 0.0f) return;
  const double total = static_cast<double>(seconds) * SAMPLE_RATE + silentRemainder;
  const double whole = std::floor(total);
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
