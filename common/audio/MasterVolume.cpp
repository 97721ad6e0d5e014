/*
 * Turns the saved volume into the listener's master volume and sets the gain and limiter of the
 * mixer's output.
 */
#include "common/audio/MasterVolume.h"

#include "common/save/SaveManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Runtime.h"

namespace Common::Audio {

float MasterVolume::Saved() {
  using Save::SaveManager;
  const SaveManager* save = SaveManager::I();
  return save ? save->Get(SaveManager::SaveKeyFloat::VOLUME, DEFAULT_VOLUME) : DEFAULT_VOLUME;
}

void MasterVolume::ApplySaved(float share) {
  // The save is read on each call: with 0.4 saved, a share of 0.5 gives 0.2.
  Engine::AudioListener::SetMasterVolume(Saved() * share);
}

void MasterVolume::ConfigureOutput() {
  Engine::MasterBus& output = Engine::Runtime::Current().Mixer().Master();
  output.SetMakeupGainDb(OUTPUT_MAKEUP_DB);
  output.SetLimiting(true);
}

}  // namespace Common::Audio
