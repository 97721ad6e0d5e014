/*
 * Puts one service in front of the music and effect players and holds the sound state above them:
 * a mixer group per channel and a mute flag. Play, stop and fade calls go straight to a player.
 * When the first instance registers, it applies the saved master volume, sets up the mixer's
 * output and routes the players into the groups. Later changes of volume or mute end in
 * ApplyChannels, which works out both groups afresh from the save service and the flag.
 */
#include "common/audio/AudioManager.h"

#include <algorithm>

#include "common/save/SaveManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"

#include "common/audio/MasterVolume.h"
#include "engine/core/SceneObject.h"

namespace Common::Audio {

AudioManager* AudioManager::I() {
  return instance.Get();
}

void AudioManager::OnCreated() {
  if (!instance.alive()) {
    Object().SetSurviveSceneChange(true);
    instance = this;
    // The service is made once a process, before any screen plays a sound (and after the save
    // service has read the store).
    MasterVolume::ApplySaved();
    MasterVolume::ConfigureOutput();
    RouteChannels();
  } else if (instance.Get() != this) {
    Object().Destroy();
  }
}

void AudioManager::BGMPlay(const std::string& clipName, float fadeInDuration) {
  bgmManager->Play(clipName, fadeInDuration);
}

void AudioManager::BGMStop() {
  bgmManager->Stop();
}

void AudioManager::BGMRandomPlay(float duration) {
  bgmManager->RandomPlay(duration);
}

void AudioManager::BGMFadeIn(float duration) {
  bgmManager->FadeIn(duration);
}

void AudioManager::BGMFadeOut(float duration) {
  bgmManager->FadeOut(duration);
}

void AudioManager::BGMPause() {
  bgmManager->Pause();
}

void AudioManager::BGMUnPause() {
  bgmManager->UnPause();
}

void AudioManager::BGMPitch(float, float) {}

void AudioManager::SEPlay(const std::string& clipName, float volume, std::int32_t priority) {
  seManager->Play(clipName, volume, priority);
}

void AudioManager::SEStop(const std::string& clipName) {
  seManager->Stop(clipName);
}

void AudioManager::SoundEnable(bool isEnable) {
  bgmManager->Object().SetActive(isEnable);
  seManager->Object().SetActive(isEnable);
}

namespace {

Save::SaveManager::SaveKeyFloat KeyOf(AudioManager::Channel channel) {
  return channel == AudioManager::Channel::Music ? Save::SaveManager::SaveKeyFloat::MUSIC_VOLUME
                                                 : Save::SaveManager::SaveKeyFloat::EFFECTS_VOLUME;
}

}  // namespace

// A player that is not set yet is passed over silently, while the group volumes are set
// regardless. The players receive pointers to members of this object, so the groups last only as
// long as it does.
void AudioManager::RouteChannels() {
  if (bgmManager)
    if (auto* source = bgmManager->Object().GetComponent<Engine::SoundSource>())
      source->SetOutput(&musicGroup);
  if (seManager) seManager->SetMixerGroup(&effectsGroup);
  ApplyChannels();
}

// Clamped on reading as well as on writing, so a stored 1.7 still gives 1.0.
float AudioManager::ChannelVolume(Channel channel) const {
  const Save::SaveManager* save = Save::SaveManager::I();
  return save ? std::clamp(save->Get(KeyOf(channel), DEFAULT_CHANNEL_VOLUME), 0.0f, 1.0f)
              : DEFAULT_CHANNEL_VOLUME;
}

void AudioManager::SetChannelVolume(Channel channel, float volume) {
  // The save comes first because ApplyChannels reads the volume back from the save service; in the
  // other order the groups would keep the old value.
  if (Save::SaveManager* save = Save::SaveManager::I())
    save->SetAndFlushSoon(KeyOf(channel), std::clamp(volume, 0.0f, 1.0f));
  ApplyChannels();
}

void AudioManager::SetMuted(bool value) {
  isMuted = value;
  ApplyChannels();
}

void AudioManager::ApplyChannels() {
  // With 0.6 saved for music, muting sets the group to 0 and unmuting reads 0.6 again.
  musicGroup.SetVolume(isMuted ? 0.0f : ChannelVolume(Channel::Music));
  effectsGroup.SetVolume(isMuted ? 0.0f : ChannelVolume(Channel::Effects));
}

void AudioManager::ResetForTests() {
  instance = nullptr;
}

}  // namespace Common::Audio
