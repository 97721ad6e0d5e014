// The real game screen playing small stages: moves, gravity, falling out, and the timing of a
// move's completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/input/InputListener.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/stage/StageManager.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::Player::Owner::OwnerManager;
using Rows = std::vector<std::string>;

// A wall hangs over the second cell of the floor: the clone above the start is stopped by it while
// the start walks on beneath, so the clone drops in behind and the two stand in a line, which the
// wall further right then stops.
const std::string LINE_STAGE = InlineStage::WithClones(1, R"(
.....G
..#...
.S..#.
######
)");

// The start stands on a pillar beside a pit two cells deep.
const std::string PIT_STAGE = InlineStage::WithClones(1, R"(
....G
S....
#....
#....
#####
)");

// Only floor: the start can step off the left edge.
const std::string EDGE_STAGE = InlineStage::WithClones(0, R"(
...G
S...
####
)");

// A wall beside the start: the start is held back, a clone on top of it is not.
const std::string BESIDE_WALL_STAGE = InlineStage::WithClones(1, R"(
...G
S#..
####
)");

class GameSceneMoveTest : public GameSceneFixture {};

TEST_F(GameSceneMoveTest, ACharacterOnTopOfOneHeldByAWallMovesOnItsOwn) {
  UseStage(ParseStage(BESIDE_WALL_STAGE));
  StartGame();
  Press("clone");
  EXPECT_EQ(Bottom(3), (Rows{"c...", "O#..", "####"}));
  Move("right");
  EXPECT_EQ(Bottom(3), (Rows{".c..", "O#..", "####"}));
  const auto& owners = OwnerManager::OwnerControllers();
  EXPECT_EQ(owners[1]->Object().GetTransform().Parent(), nullptr)
      << "the move took the clone off the character it was made from";
  for (const auto& owner : owners)
    EXPECT_FLOAT_EQ(owner->Object().GetTransform().LocalScale().x, 1.0f) << "both face right";
  EXPECT_EQ(Game::Stage::StageManager::GetStateIdxByOriginIdx(0),
            Game::Stage::StageManager::StateSize().x + 1);
}

TEST_F(GameSceneMoveTest, ALineOfCharactersMovesTogetherUntilAWallStopsIt) {
  UseStage(ParseStage(LINE_STAGE));
  StartGame();
  EXPECT_EQ(Bottom(4), (Rows{"......", "..#...", ".O..#.", "######"}));

  Press("clone");
  EXPECT_EQ(Bottom(4), (Rows{"......", ".c#...", ".O..#.", "######"}));
  Move("right");
  // The start walked on under the hanging wall; the clone was stopped by it and dropped behind.
  EXPECT_EQ(Bottom(4), (Rows{"......", "..#...", ".cO.#.", "######"}));
  Move("right");
  EXPECT_EQ(Bottom(4), (Rows{"......", "..#...", "..cO#.", "######"}));
  TakeSounds();
  Move("right");
  EXPECT_EQ(Bottom(4), (Rows{"......", "..#...", "..cO#.", "######"}));
  EXPECT_EQ(TakeSounds(), (Rows{"move"})) << "nothing moved, nothing fell";
  EXPECT_EQ(PadEnabled(), "LR-S");
}

TEST_F(GameSceneMoveTest, ATowerOverAPitFallsTheWholeDepthIn0_2sAndStaysATower) {
  UseStage(ParseStage(PIT_STAGE));
  StartGame();
  Press("clone");
  Engine::SceneObject& start = OwnerManager::OwnerControllers()[0]->Object();
  const float startY = start.GetTransform().Position().y;
  TakeSounds();

  Press("right", 1);
  ASSERT_TRUE(RunUntil([] { return OwnerManager::IsProcessing; }, 0.1f));
  const double moved = Now();
  Run(0.34f);
  // Halfway through the fall it is between the pillar's top and the pit's floor.
  const float midway = start.GetTransform().Position().y;
  EXPECT_LT(midway, startY - 0.2f);
  EXPECT_GT(midway, startY - 1.9f);
  ASSERT_TRUE(RunUntil([] { return !OwnerManager::IsProcessing; }, 1.0f));
  EXPECT_NEAR(Now() - moved, 0.44, 0.015);
  EXPECT_NEAR(start.GetTransform().Position().y, startY - 2.0f, 1e-4f);
  EXPECT_EQ(Bottom(5), (Rows{".....", ".....", "#c...", "#O...", "#####"}));
  EXPECT_EQ(TakeSounds(), (Rows{"move", "gravity"}));
}

struct CompletionCase {
  const char* name;
  std::string stage;
  bool cloneFirst;
  double completion;
  bool gravitySound;
};

class MoveCompletionTest : public GameSceneFixture,
                           public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(MoveCompletionTest, AMoveEndsAt0_24sWhenNothingFellAndAt0_44sWhenSomethingDid) {
  const CompletionCase& c = GetParam();
  UseStage(ParseStage(c.stage));
  StartGame();
  if (c.cloneFirst) Press("clone");
  TakeSounds();
  Press("right", 1);
  ASSERT_TRUE(RunUntil([] { return OwnerManager::IsProcessing; }, 0.1f));
  const double moved = Now();
  ASSERT_TRUE(RunUntil([] { return !OwnerManager::IsProcessing; }, 1.0f));
  EXPECT_NEAR(Now() - moved, c.completion, 0.015);
  const Rows sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "gravity"), c.gravitySound ? 1 : 0);
  EXPECT_EQ(PadEnabled().substr(0, 2), "LR") << "the completion refreshed the pad";
}

INSTANTIATE_TEST_SUITE_P(Stages, MoveCompletionTest,
                         ::testing::Values(
                             // The start walks on along the floor.
                             CompletionCase{"WalkOnTheFloor", LINE_STAGE, false, 0.24, false},
                             // The clone is stopped by the hanging wall and drops behind the start.
                             CompletionCase{"CloneDropsBehind", LINE_STAGE, true, 0.44, true},
                             // The start steps off its pillar into the pit.
                             CompletionCase{"IntoThePit", PIT_STAGE, false, 0.44, true}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) {
                           return info.param.name;
                         });

TEST_F(GameSceneMoveTest, TheLastCharacterSteppingOffTheEdgeFallsOutAndEveryPadButtonIsDisabled) {
  UseStage(ParseStage(EDGE_STAGE));
  StartGame();
  EXPECT_EQ(PadEnabled(), "LR--") << "no clones allowed, none made";
  Engine::Ref<Engine::SceneObject> start(&OwnerManager::OwnerControllers()[0]->Object());
  const float rowY = start->GetTransform().Position().y;

  Press("left", 1);
  ASSERT_TRUE(RunUntil([] { return OwnerManager::IsProcessing; }, 0.1f));
  const double moved = Now();
  Run(0.42f);
  // The fall began at 0.24 s: through the border column down to the border row, two cells...
  EXPECT_NEAR(start->GetTransform().Position().y, rowY - 2.0f, 0.05f);
  EXPECT_EQ(OwnerManager::GetCurrentOwner(), nullptr);
  EXPECT_FALSE(OwnerManager::IsAnyPlayer());
  // ...and OnFalled, 0.2 s after it began, drops it out of view and destroys it.
  Run(0.01f);
  EXPECT_GE(start->GetTransform().Position().y, rowY - 2.0f - 1e-3f);
  Run(0.04f);
  EXPECT_LT(start->GetTransform().Position().y, rowY - 2.05f);
  ASSERT_TRUE(RunUntil([&] { return !start.alive(); }, 0.3f));
  EXPECT_NEAR(Now() - moved, 0.65, 0.03);

  EXPECT_EQ(PadEnabled(), "----");
  const Rows sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "switch"), sounds.end())
      << "the owner's fall passes the role on, even to nobody";
  EXPECT_EQ(Bottom(2), (Rows{"....", "####"}));
}

}  // namespace
}  // namespace StackstepTests

namespace StackstepTests {
namespace {

// The character in control wears a frame that its clones lack, so it is told apart by shape and
// not by colour alone; the frame moves with every switch.
TEST_F(GameSceneMoveTest, OnlyTheCharacterInControlWearsTheOwnerFrame) {
  UseStage(ParseStage(BESIDE_WALL_STAGE));
  StartGame();
  Press("clone");
  const auto framed = [] {
    std::vector<bool> marks;
    for (const auto& owner : OwnerManager::OwnerControllers())
      marks.push_back(owner->ownerMark->ActiveSelf());
    return marks;
  };
  EXPECT_EQ(framed(), (std::vector<bool>{true, false}));
  Press("switch");
  Run(0.5f);
  EXPECT_EQ(framed(), (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace StackstepTests
