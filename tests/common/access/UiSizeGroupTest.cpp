// How far a group may grow about its pivot and stay on screen, clear of the edges' margin.
#include "common/access/UiSizeGroup.h"

#include <gtest/gtest.h>

namespace {

using Common::Access::UiSizeGroup;

TEST(UiSizeGroupTest, AGroupGrowsAboutItsPivotAsFarAsTheScreenHoldsIt) {
  struct Case {
    const char* story;
    Engine::UiRect content;
    Engine::Vector2 pivot;
    float fit;
  };
  // Rectangles are x, y, width and height, and the margin works out at 20. The wide panel reaches
  // 450 from its pivot at 540 and may reach 520, so 520 / 450 = 1.155556; the corner button may go
  // from 85 to 105, so 105 / 85 = 1.235294.
  const Case cases[] = {
      {"a small panel in the middle takes the whole factor",
       {340, 760, 400, 400},
       {540, 960},
       1.5f},
      {"a wide panel in the middle is held by the sides",
       {90, 760, 900, 400},
       {540, 960},
       1.155556f},
      {"a tall panel in the middle is held by the top and bottom",
       {340, 60, 400, 1800},
       {540, 960},
       1.044444f},
      {"a column on the bottom edge grows up to the top", {260, 960, 560, 760}, {540, 1920}, 1.5f},
      {"a corner button grows toward its corner up to the margin",
       {40, 40, 170, 170},
       {125, 125},
       1.235294f},
      {"a group already in the margin does not grow", {10, 800, 300, 300}, {160, 950}, 0.0f},
  };
  for (const Case& c : cases) {
    const float fit = UiSizeGroup::FitInScreen(1.5f, c.content, c.pivot);
    // A fit of 0 marks the group that starts in the margin, where only the upper bound counts.
    if (c.fit > 0.0f)
      EXPECT_NEAR(fit, c.fit, 1e-4f) << c.story;
    else
      EXPECT_LE(fit, 1.0f) << c.story;
  }
}

}  // namespace
