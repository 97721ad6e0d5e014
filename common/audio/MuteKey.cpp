/*
 * Flips the audio service's mute flag when M goes down, and ignores the key while no service is
 * registered.
 */
#include "common/audio/MuteKey.h"

#include "common/audio/AudioManager.h"
#include "engine/input/InputState.h"
#include "engine/platform/Runtime.h"

namespace Common::Audio {

void MuteKey::Update(float) {
  if (!Engine::Runtime::Current().Input().GetKeyDown(Engine::Key::M)) return;
  if (AudioManager* audio = AudioManager::I()) audio->SetMuted(!audio->IsMuted());
}

}  // namespace Common::Audio
