/*
 * Rates clears in whole numbers: par 5 gives a two-star limit of (15 + 1) / 2 = 8.
 */
#include "game/rules/StarRating.h"

namespace Game::Rules {

std::int32_t StarRating::TwoStarLimit(std::int32_t par) {
  return (3 * par + 1) / 2;
}

std::int32_t StarRating::Stars(std::int32_t moves, std::int32_t par) {
  if (par < 0 || moves <= par) return MAX_STARS;
  return moves <= TwoStarLimit(par) ? 2 : 1;
}

}  // namespace Game::Rules
