#include "engine/audio/AudioMixer.h"

namespace Engine {

void AudioMixer::AdvanceSilently(float seconds) { (void)seconds; }

}  // namespace Engine
