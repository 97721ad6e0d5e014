/*
 * Builds walls from the stage template and checks which of their four shadows fades in for a given
 * set of open sides, and how a wall rises and sinks. MakeWall supplies the wall, RunFor moves
 * simulated time on, and the alphas and positions are then read back, so the expectations depend
 * on how much time has been run since the last call on the wall.
 */
#include "game/stage/block/WallBlockController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Objects.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/game/StageTemplates.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Game::Stage::Block::WallBlockController;

class WallBlockControllerTest : public StackstepTests::ServiceFixture {
 protected:
  WallBlockController& MakeWall(Engine::Vector3 at = {2.0f, 1.0f, 0.0f}) {
    Engine::SceneObject& wall = Engine::Instantiate(Scenes::StageTemplates::Wall(), at);
    return *wall.GetComponent<WallBlockController>();
  }
  void RunFor(float seconds) { Runtime().RunFor(seconds); }
  // The alphas of the bottom, right, both and line shadows, in that order, one decimal each.
  static std::string ShadowAlphas(const WallBlockController& wall) {
    std::string out;
    for (const auto* shadow :
         {wall.bottomShadow, wall.rightShadow, wall.bothShadow, wall.lineShadow}) {
      // Rounding to one decimal lets alphas such as 0.7 be compared as text, without a float
      // tolerance.
      char text[8];
      std::snprintf(text, sizeof text, "%.1f", shadow->GetAlpha());
      out += (out.empty() ? "" : " ") + std::string(text);
    }
    return out;
  }
};

struct ShadowCase {
  bool bottom;
  bool right;
  bool bottomRight;
  const char* alphasAtEnd;
};

TEST_F(WallBlockControllerTest, SetShadowFadesInExactlyOneShadowChosenInOrder) {
  const ShadowCase cases[] = {
      {true, true, true, "0.0 0.0 0.7 0.0"},     // below and right open: the combined shadow
      {true, true, false, "0.0 0.0 0.7 0.0"},    //
      {true, false, true, "0.7 0.0 0.0 0.0"},    // only below open
      {true, false, false, "0.7 0.0 0.0 0.0"},   //
      {false, true, true, "0.0 0.7 0.0 0.0"},    // only right open
      {false, false, true, "0.0 0.0 0.0 0.7"},   // only the corner: the line shadow
      {false, false, false, "0.0 0.0 0.0 0.0"},  // enclosed: none
  };
  for (const ShadowCase& c : cases) {
    WallBlockController& wall = MakeWall();
    wall.SetShadow(c.bottom, c.right, c.bottomRight);
    // The checks fall at 0.6 s, 0.9 s and 1.3 s after SetShadow. With a wait of 0.6 s and a fade
    // of 0.6 s, these are the end of the wait, halfway through the fade, and just past its end at
    // 1.2 s.
    RunFor(0.6f);
    EXPECT_EQ(ShadowAlphas(wall), "0.0 0.0 0.0 0.0") << "the fade waits 0.6 s";
    RunFor(0.3f);
    const std::string midway = ShadowAlphas(wall);
    RunFor(0.4f);
    EXPECT_EQ(ShadowAlphas(wall), c.alphasAtEnd) << c.bottom << c.right << c.bottomRight;
    // An enclosed wall stays at zero throughout, so its midway and final values cannot differ.
    if (std::string(c.alphasAtEnd) != "0.0 0.0 0.0 0.0") {
      EXPECT_NE(midway, c.alphasAtEnd) << "the fade lasts 0.6 s";
    }
    wall.Object().Destroy();
  }
}

TEST_F(WallBlockControllerTest, AWallWaitsFourUnitsLowInvisibleRisesWhenShownAndSinksWhenHidden) {
  WallBlockController& wall = MakeWall({1.0f, -2.0f, 0.0f});
  // The wall was placed at y = -2, and the hidden offset of 4 puts it at -6 until Show is called.
  EXPECT_FLOAT_EQ(wall.GetTransform().Position().y, -6.0f);
  EXPECT_FLOAT_EQ(wall.SpriteRenderer()->GetAlpha(), 0.0f);

  wall.Show();
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(wall.GetTransform().Position().y, -2.0f);
  EXPECT_FLOAT_EQ(wall.SpriteRenderer()->GetAlpha(), 1.0f);

  wall.SetShadow(true, true, true);
  // Running past the 1.2 s of wait and fade brings the combined shadow up first; otherwise its
  // zero alpha after Hide would prove nothing.
  RunFor(1.3f);
  wall.Hide();
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(wall.GetTransform().Position().y, -6.0f);
  EXPECT_FLOAT_EQ(wall.SpriteRenderer()->GetAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(wall.bothShadow->GetAlpha(), 0.0f);
}

}  // namespace
