/*
 * Draws from one shared generator with a fixed starting seed, so the same calls in the same order
 * repeat their results.
 */
#include "engine/core/Random.h"

#include <random>

namespace Engine {

namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator{0x5743a11e};
  return generator;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns its minimum without advancing the generator.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(Generator());
}

void Random::Seed(std::uint64_t seed) {
  Generator().seed(seed);
}

}  // namespace Engine
