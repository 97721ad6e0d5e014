#include "common/audio/MasterVolume.h"

#include "common/save/SaveManager.h"
#include "engine/audio/AudioListener.h"

namespace Common::Audio {

float MasterVolume::Saved() {
  using Save::SaveManager;
  const SaveManager* save = SaveManager::I();
  return save ? save->Get(SaveManager::SaveKeyFloat::VOLUME, DEFAULT_VOLUME) : DEFAULT_VOLUME;
}

void MasterVolume::ApplySaved(float share) {
  Engine::AudioListener::SetMasterVolume(Saved() * share);
}

}  // namespace Common::Audio
