// The goal markers on the real game screen: the "goal" sound at most once a move, the caption's
// animation restarted only on entering, and where the markers end after a clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageManager.h"
#include "game/stage/block/GoalController.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using Game::Stage::StageManager;
using Game::Stage::Block::GoalController;
using Rows = std::vector<std::string>;
using GameState = GameStateHandler::GameState;

// A column of two goals right of the start: the start and a clone on it walk in together.
const std::string TWO_GOAL_STAGE = InlineStage::WithClones(1, R"(
.G..
SG..
####
)");

// The start stands on one goal; the other is out of reach on the right.
const std::string STAND_ON_GOAL_STAGE = InlineStage::WithClones(0, R"(
...G
*...
####
)");

class GoalMarkerTest : public GameSceneFixture {
 protected:
  static Engine::Animator& Caption(GoalController& goal) { return *goal.textAnimator; }
};

TEST_F(GoalMarkerTest, TwoGoalsEnteredByOneMoveSoundOnceAndClearTheStage) {
  UseStage(ParseStage(TWO_GOAL_STAGE));
  StartGame();
  Press("clone");
  TakeSounds();

  Move("right");
  EXPECT_EQ(TakeSounds(), (Rows{"move", "goal", "clear"}));
  EXPECT_EQ(GameStateHandler::Current(), GameState::Clear);
  for (const int g : {5, 9}) {
    GoalController* goal = StageManager::GoalAt(g);
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->IsEnter()) << g;
    EXPECT_TRUE(Caption(*goal).Object().ActiveSelf()) << g;
  }
}

TEST_F(GoalMarkerTest,
       EnteringAgainNeitherSoundsNorRestartsTheCaptionAndExitingAnEmptyGoalIsQuiet) {
  UseStage(ParseStage(STAND_ON_GOAL_STAGE));
  StartGame();
  GoalController& occupied = *StageManager::GoalAt(4);
  GoalController& empty = *StageManager::GoalAt(11);
  ASSERT_TRUE(occupied.IsEnter()) << "the clear test at play entered it";
  Run(0.2f);
  const float captionTime = Caption(occupied).StateTime();
  ASSERT_GT(captionTime, 0.0f);

  // Even with the sound free again, a goal already entered stays quiet and keeps its caption going.
  GoalController::IsGoalSoundDone = false;
  occupied.OnEnter();
  EXPECT_EQ(TakeSounds(), Rows{});
  EXPECT_FLOAT_EQ(Caption(occupied).StateTime(), captionTime);

  empty.OnExit();
  EXPECT_FALSE(empty.IsEnter());
  EXPECT_FALSE(Caption(empty).Object().ActiveSelf());
  EXPECT_EQ(TakeSounds(), Rows{});
}

TEST_F(GoalMarkerTest, AfterAClearEveryGoalEndsFourUnitsBelowItsPlaceAndTransparent) {
  UseStage(ParseStage(TWO_GOAL_STAGE));
  StartGame();
  const Game::Stage::StageData& data = *StageManager::CurrentStageData();
  Press("clone");
  Move("right");
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Cleared; }, 5.0f));
  Run(0.6f);
  for (const int g : data.GoalBlockIdxList) {
    GoalController& goal = *StageManager::GoalAt(g);
    EXPECT_NEAR(goal.GetTransform().Position().y, data.GetBlockPosByIdx(g).y - 4.0f, 1e-4f) << g;
    EXPECT_FLOAT_EQ(goal.SpriteRenderer()->GetAlpha(), 0.0f) << g;
    EXPECT_FALSE(Caption(goal).Object().ActiveSelf()) << g;
  }
}

}  // namespace
}  // namespace StackstepTests
