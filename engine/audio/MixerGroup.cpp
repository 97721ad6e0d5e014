/*
 * Clamps a bus volume to 0..1 and, on destruction, has the current runtime's mixer, if there is
 * one, forget the group.
 */
#include "engine/audio/MixerGroup.h"

#include <algorithm>

#include "engine/platform/Runtime.h"

namespace Engine {

MixerGroup::MixerGroup(std::string name, float volume)
    : name(std::move(name)), volume(std::clamp(volume, 0.0f, 1.0f)) {}

MixerGroup::~MixerGroup() {
  if (Runtime::HasCurrent()) Runtime::Current().Mixer().ForgetGroup(this);
}

void MixerGroup::SetVolume(float value) {
  volume.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

}  // namespace Engine
