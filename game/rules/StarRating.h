#pragma once
#include <cstdint>

namespace Game::Rules {

/// What a clear earns against the stage's par: three stars at or under par, two within one and
/// a half times par (rounded up), one otherwise.
class StarRating {
 public:
  static constexpr std::int32_t MAX_STARS = 3;

  /// Stars for a clear in `moves`; a stage without a known par (-1) cannot be beaten, so any
  /// clear of it earns them all.
  static std::int32_t Stars(std::int32_t moves, std::int32_t par);
  /// The most moves that still earn two stars: ceil(1.5 x par).
  static std::int32_t TwoStarLimit(std::int32_t par);
};

}  // namespace Game::Rules
