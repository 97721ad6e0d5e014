#include "common/audio/AudioManager.h"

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

void AudioManager::ResetForTests() {
  instance = nullptr;
}

}  // namespace Common::Audio
