#include "game/rules/StarRating.h"

#include <gtest/gtest.h>

namespace {

using Game::Rules::StarRating;

struct StarCase {
  int moves;
  int par;
  int stars;
};

// Two stars reach up to ceil(1.5 x par): 6 for par 4, 5 for par 3, 2 for par 1.
TEST(StarRatingTest, ThreeAtParTwoWithinHalfAgainOneBeyond) {
  const StarCase cases[] = {{4, 4, 3}, {3, 4, 3}, {5, 4, 2},  {6, 4, 2}, {7, 4, 1},
                            {5, 3, 2}, {6, 3, 1}, {1, 1, 3},  {2, 1, 2}, {3, 1, 1},
                            {0, 0, 3}, {1, 0, 1}, {40, -1, 3}};
  for (const StarCase& c : cases)
    EXPECT_EQ(StarRating::Stars(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

}  // namespace
