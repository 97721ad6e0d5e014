#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"

namespace Engine {

SoundSource::SoundSource() : mixer(&Runtime::Current().Mixer()), slot(mixer->Register()) {
  SetWantsUpdate(false);
}

SoundSource::~SoundSource() {
  mixer->Unregister(slot);
}

// Checked directly rather than through the enabled notices, so a source added and played in the
// same build (before its created notice) already sounds.
bool SoundSource::CanSound() const {
  return Enabled() && Object().ActiveInHierarchy();
}

void SoundSource::SetClip(const SoundClip* value) {
  clip = value;
  mixer->Edit(
      slot,
      [&](AudioMixer::Voice& voice) {
        voice.Clip = value;
        mixer->ReplaceStream(voice, nullptr);
        voice.Playing = false;
        voice.Paused = false;
        voice.Position = 0.0;
      },
      true);
}

void SoundSource::SetVolume(float value) {
  // A nan gain would reach the device as nan samples: the clamp lets it through.
  if (std::isnan(value)) return;
  volume = std::clamp(value, 0.0f, 1.0f);
  mixer->Edit(
      slot, [&](AudioMixer::Voice& voice) { voice.Volume = volume; }, false);
}

void SoundSource::SetPitch(float value) {
  // A nan or infinite rate would turn the playhead into nan, which the mixer cannot index by.
  if (!std::isfinite(value)) return;
  pitch = std::max(value, 0.0f);
  mixer->Edit(
      slot, [&](AudioMixer::Voice& voice) { voice.Pitch = pitch; }, false);
}

void SoundSource::SetLoop(bool value) {
  loop = value;
  mixer->Edit(
      slot, [&](AudioMixer::Voice& voice) { voice.Loop = value; }, false);
}

void SoundSource::SetOutput(MixerGroup* group) {
  output = group;
  mixer->Edit(
      slot, [&](AudioMixer::Voice& voice) { voice.Group = group; }, false);
}

void SoundSource::Play() {
  if (!CanSound()) return;
  // Music is rendered only where a device will hear it, streamed from the start by a stream of
  // this play's own; until its first chunk is there the voice waits at its start.
  PcmStream* stream = mixer->OpenStream(clip);
  mixer->Edit(
      slot,
      [&](AudioMixer::Voice& voice) {
        mixer->ReplaceStream(voice, stream);
        voice.Position = 0.0;
        voice.AppliedGain = -1.0f;
        voice.Playing = voice.Clip != nullptr;
        voice.Paused = false;
      },
      true);
}

void SoundSource::Stop() {
  mixer->Edit(
      slot,
      [&](AudioMixer::Voice& voice) {
        mixer->ReplaceStream(voice, nullptr);
        voice.Playing = false;
        voice.Paused = false;
        voice.Position = 0.0;
      },
      true);
}

void SoundSource::Pause() {
  mixer->Edit(
      slot, [&](AudioMixer::Voice& voice) { voice.Paused = voice.Playing; }, false);
}

void SoundSource::Resume() {
  if (!CanSound()) return;
  mixer->Edit(
      slot, [&](AudioMixer::Voice& voice) { voice.Paused = false; }, false);
}

bool SoundSource::IsPlaying() const {
  if (!CanSound()) return false;
  const AudioMixer::Voice voice = mixer->Read(slot);
  return voice.Playing && !voice.Paused;
}

bool SoundSource::IsPaused() const {
  return mixer->Read(slot).Paused;
}

float SoundSource::Time() const {
  return static_cast<float>(mixer->Read(slot).Position / AudioMixer::SAMPLE_RATE);
}

void SoundSource::OnCreated() {
  if (PlayOnCreated) Play();
}

void SoundSource::OnDisabled() {
  Stop();
}

void SoundSource::OnDestroyed() {
  Stop();
}

}  // namespace Engine
