#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Read by the device thread every block, written by the main thread.
std::atomic<float> masterVolume{1.0f};
}  // namespace

void AudioListener::SetMasterVolume(float volume) {
  // The clamp would let a nan through to every mixed sample.
  if (std::isnan(volume)) {
    Log::Error("listener master volume nan refused; it stays " + std::to_string(MasterVolume()));
    return;
  }
  masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioListener::MasterVolume() {
  return masterVolume.load(std::memory_order_relaxed);
}

void AudioListener::Reset() {
  SetMasterVolume(1.0f);
}

}  // namespace Engine
