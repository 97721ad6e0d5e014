/*
 * Plays effects on a pool of sources created in OnCreated, which must run before Play because an
 * empty pool has no slot to index. audioSources and playedClipNames run in parallel: the same
 * index means the same source. Play fills a slot's priority and name, which later calls read to
 * choose a source to take over or to stop.
 */
#include "common/audio/SEManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"

namespace Common::Audio {

void SEManager::OnCreated() {
  AttachAudioSources(AUDIO_SOURCE_NUM);
  playedClipNames = {};
}

// The total attached must not exceed AUDIO_SOURCE_NUM, the fixed size of playedClipNames.
void SEManager::AttachAudioSources(int num) {
  for (int i = 0; i < num; ++i) {
    auto& source = Object().AddComponent<Engine::SoundSource>();
    source.PlayOnCreated = false;
    source.SetOutput(mixerGroup);
    audioSources.push_back({&source, DEFAULT_PRIORITY});
  }
}

void SEManager::SetMixerGroup(Engine::MixerGroup* group) {
  // Kept for sources attached later; the loop covers those that already exist, so the call works
  // before or after creation.
  mixerGroup = group;
  for (AudioSourceData& data : audioSources) data.audioSource->SetOutput(group);
}

void SEManager::Play(const std::string& clipName, float volume, std::int32_t priority) {
  const int idx = GetFreeAudioSourceIdx(priority);
  const ClipData* data = GetClipByName(clipName);
  // Nothing has been written to the chosen slot yet, so an unknown name leaves its sound and
  // priority alone.
  if (!data) return;
  AudioSourceData& slot = audioSources[static_cast<std::size_t>(idx)];
  // Undoes a Stop with the empty name, which leaves sources disabled.
  slot.audioSource->SetEnabled(true);
  slot.priority = priority;
  slot.audioSource->SetClip(data->Clip);
  slot.audioSource->SetVolume(volume);
  slot.audioSource->Play();
  playedClipNames[static_cast<std::size_t>(idx)] = clipName;
  Engine::Trace::Line("se", clipName);
}

void SEManager::Stop(const std::string& clipName) {
  for (std::size_t i = 0; i < audioSources.size(); ++i) {
    if (clipName.empty()) {
      audioSources[i].audioSource->SetEnabled(false);
    } else if (playedClipNames[i] == clipName) {
      audioSources[i].audioSource->Stop();
    }
  }
}

void SEManager::SetEnabled(bool isEnabled) {
  for (AudioSourceData& data : audioSources) data.audioSource->SetEnabled(isEnabled);
}

int SEManager::GetFreeAudioSourceIdx(std::int32_t priority) const {
  for (std::size_t i = 0; i < audioSources.size(); ++i)
    if (!audioSources[i].audioSource->IsPlaying()) return static_cast<int>(i);
  // A larger number is more important: a slot at 128 yields to a request of 128 or 200, but not to
  // 100.
  for (std::size_t i = 0; i < audioSources.size(); ++i)
    if (audioSources[i].priority <= priority) return static_cast<int>(i);
  return 0;
}

const ClipData* SEManager::GetClipByName(const std::string& name) const {
  for (const ClipData& data : clips)
    if (data.Name == name) return &data;
  return nullptr;
}

}  // namespace Common::Audio
