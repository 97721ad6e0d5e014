/*
 * Applies the make-up gain and, when limiting is on, a peak-following gain and a soft clip to
 * stereo blocks in place. The envelope carries over from one Process call to the next, so blocks
 * must arrive in playing order, from one thread at a time.
 */
#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void MasterBus::SetMakeupGainDb(float decibels) {
  makeupDb.store(decibels, std::memory_order_relaxed);
  makeupLinear.store(std::pow(10.0f, decibels / 20.0f), std::memory_order_relaxed);
}

// Linear below the knee; above it a tanh curve that meets the line smoothly and flattens out at
// the ceiling, so no sample ever reaches full scale.
float MasterBus::SoftClip(float x) {
  const float size = std::fabs(x);
  if (size <= CLIP_KNEE) return x;
  const float room = CEILING - CLIP_KNEE;
  // An input of 1.0 gives 0.8 + 0.18 * tanh(0.2 / 0.18), about 0.945.
  const float rounded = CLIP_KNEE + room * std::tanh((size - CLIP_KNEE) / room);
  return std::copysign(rounded, x);
}

void MasterBus::Process(float* interleaved, int frames, int sampleRate) {
  const float gain = makeupLinear.load(std::memory_order_relaxed);
  if (!limiting.load(std::memory_order_relaxed)) {
    envelope = 1.0f;
    if (gain == 1.0f) return;
    for (int i = 0; i < 2 * frames; ++i) interleaved[i] *= gain;
    return;
  }
  const float rate = static_cast<float>(std::max(1, sampleRate));
  // At 48 kHz the attack closes about 2% of the remaining gap per frame.
  const float attack = 1.0f - std::exp(-1.0f / (ATTACK_SECONDS * rate));
  const float release = 1.0f - std::exp(-1.0f / (RELEASE_SECONDS * rate));
  for (int i = 0; i < frames; ++i) {
    float& left = interleaved[2 * i];
    float& right = interleaved[2 * i + 1];
    left *= gain;
    right *= gain;
    const float peak = std::max(std::fabs(left), std::fabs(right));
    // One gain for both channels, set by the louder, keeps the stereo balance: a peak of 1.4 wants
    // 0.5.
    const float wanted = peak > LIMIT_THRESHOLD ? LIMIT_THRESHOLD / peak : 1.0f;
    envelope += (wanted - envelope) * (wanted < envelope ? attack : release);
    left = SoftClip(left * envelope);
    right = SoftClip(right * envelope);
  }
}

}  // namespace Engine
