#pragma once
#include <cstdint>

namespace Engine {

/// The game's one source of randomness; seedable so tests and scripted runs repeat.
class Random {
 public:
  /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Restarts the sequence from `seed`, so that a run can be repeated.
  static void Seed(std::uint64_t seed);
};

}  // namespace Engine
