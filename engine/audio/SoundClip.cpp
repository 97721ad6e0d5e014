/*
 * Bridges the two sample forms, copying either into floats, and builds flat clips held directly as
 * floats.
 */
#include "engine/audio/SoundClip.h"

#include <cmath>

namespace Engine {

std::vector<float> SoundClip::Floats() const {
  if (!Deferred) return Samples;
  const std::vector<std::int16_t>& pcm = Deferred->Get();
  std::vector<float> out(pcm.size());
  // Full scale 32767 maps to exactly 1.0.
  for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32767.0f;
  return out;
}

SoundClip SoundClip::Constant(std::string name, float value, float seconds, int channels) {
  SoundClip clip;
  clip.Name = std::move(name);
  clip.Channels = channels;
  // Rounds to whole frames before multiplying by channels: 0.5 s in stereo is 24000 frames, 48000
  // samples.
  const auto frames = static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
  clip.Samples.assign(frames * static_cast<std::size_t>(channels), value);
  return clip;
}

}  // namespace Engine
