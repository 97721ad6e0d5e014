/*
 * Builds clips that repeat one sample value, with the length rounded to the nearest frame and
 * multiplied by the channel count.
 */
#include "engine/audio/SoundClip.h"

#include <cmath>

namespace Engine {

SoundClip SoundClip::Constant(std::string name, float value, float seconds, int channels) {
  SoundClip clip;
  clip.Name = std::move(name);
  clip.Channels = channels;
  const auto frames = static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
  clip.Samples.assign(frames * static_cast<std::size_t>(channels), value);
  return clip;
}

}  // namespace Engine
