/*
 * Keeps a group's volume a real number from 0 to 1, whatever is passed in, and has the current
 * mixer forget the group when it is destroyed.
 */
#include "engine/audio/MixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

#include "engine/platform/Runtime.h"

namespace Engine {

MixerGroup::MixerGroup(std::string name, float volume)
    : name(std::move(name)), volume(std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f)) {
  // Here volume is still the parameter, nan included, while the name parameter has been moved
  // from, so the member is read through this.
  if (std::isnan(volume)) Log::Error("mixer group " + this->name + ": volume nan refused; it is 1");
}

MixerGroup::~MixerGroup() {
  if (Runtime::HasCurrent()) Runtime::Current().Mixer().ForgetGroup(this);
}

void MixerGroup::SetVolume(float value) {
  // The clamp would let a nan through to every sample of the group.
  if (std::isnan(value)) {
    Log::Error("mixer group " + name + ": volume nan refused; it stays " +
               std::to_string(volume.load(std::memory_order_relaxed)));
    return;
  }
  volume.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

}  // namespace Engine
