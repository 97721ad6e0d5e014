/*
 * Refuses screenshots with a logged error and moves the mixer on by each frame's delta, since no
 * device pulls it here.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace Engine {

bool HeadlessPlatform::SaveScreenshot(const std::string& path) {
  Log::Error("no screenshot headless: nothing is drawn (" + path + ")");
  return false;
}

void HeadlessPlatform::AdvanceAudio(AudioMixer& mixer, float deltaTime) {
  mixer.AdvanceSilently(deltaTime);
}

}  // namespace Engine
