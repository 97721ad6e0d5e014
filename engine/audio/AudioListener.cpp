#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {
// Read by the device thread every block, written by the main thread.
std::atomic<float> masterVolume{1.0f};
}  // namespace

void AudioListener::SetMasterVolume(float volume) {
  masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioListener::MasterVolume() {
  return masterVolume.load(std::memory_order_relaxed);
}

void AudioListener::Reset() {
  SetMasterVolume(1.0f);
}

}  // namespace Engine
