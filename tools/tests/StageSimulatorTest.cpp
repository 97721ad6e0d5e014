#include "tools/stages/StageSimulator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/tests/StageFixture.h"

namespace StageTools {
namespace {

// The bottom rows of the drawing: the stage itself and `extra` rows of the room above it.
std::vector<std::string> StageRows(const StageSimulator& simulator, int stageRows, int extra) {
  const std::vector<std::string> rows = simulator.Draw();
  return {rows.end() - stageRows - extra, rows.end()};
}

struct PositionCase {
  const char* name;
  std::string map;
  int cloneLimit;
  std::string presses;
  /// The stage rows after the presses (plus `extra` rows above), as Draw() shows them.
  std::vector<std::string> expected;
  int extra;
  int owner;
  int clonesLeft;
  bool cleared;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << c.name;
}

class TrickyPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(TrickyPositionTest, EndsAsTheGameWould) {
  const PositionCase& c = GetParam();
  const Game::Stage::StageData data = StageFromMap(c.map, c.cloneLimit);
  StageSimulator simulator(data, 4);

  ASSERT_TRUE(simulator.Replay(c.presses));
  EXPECT_EQ(StageRows(simulator, data.Size.y, c.extra), c.expected);
  EXPECT_EQ(simulator.CurrentOwnerIdx(), c.owner);
  EXPECT_EQ(simulator.LeftCloneNum(), c.clonesLeft);
  EXPECT_EQ(simulator.IsCleared(), c.cleared);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TrickyPositionTest,
    ::testing::Values(
        // The clone stands on the owner; the ledge stops it, and it drops where the owner was.
        PositionCase{"StackSteppingUnderALedge",
                     ".#...\nS...G\n#####\n",
                     1,
                     "CR",
                     {".#...", "cO..G", "#####"},
                     0,
                     0,
                     0,
                     false},
        // Without the ledge the stack walks as one.
        PositionCase{"StackWalksAsOne",
                     ".....\nS...G\n#####\n",
                     1,
                     "CR",
                     {".c...", ".O..G", "#####"},
                     0,
                     0,
                     0,
                     false},
        // A line of touching characters moves together when the leading one has room.
        PositionCase{"LineMovesTogether",
                     "#...\n.S.G\n####\n",
                     1,
                     "CLRR",
                     {"#...", "..Oc", "####"},
                     0,
                     0,
                     0,
                     true},
        // A wall in front of the leader holds back the whole line.
        PositionCase{"WallHoldsTheLine",
                     "#.G#\n.S.#\n####\n",
                     1,
                     "CLRR",
                     {"#.G#", ".Oc#", "####"},
                     0,
                     0,
                     0,
                     false},
        // The owner steps into the border and falls out; the clone takes over at once.
        PositionCase{"OwnerPushedIntoTheBorder",
                     "#...\n.S.G\n####\n",
                     1,
                     "CLL",
                     {"#...", "O..G", "####"},
                     0,
                     1,
                     0,
                     false},
        // A tower over a pit stays a tower: the lowest character falls first.
        PositionCase{"TowerFallsIntoAPit",
                     "S..G\n#.##\n####\n",
                     2,
                     "CCR",
                     {"....", ".c..", ".c.G", "#O##", "####"},
                     2,
                     0,
                     0,
                     false},
        // The clone goes on top of every character standing on the owner, into the room above.
        PositionCase{"CloneOnTopOfTheStack",
                     "....\nS..G\n####\n",
                     2,
                     "CC",
                     {"c...", "c...", "O..G", "####"},
                     1,
                     0,
                     0,
                     false},
        // The top of a stack held by a wall steps onto the wall alone.
        PositionCase{"TopClimbsOntoTheWall",
                     "....\nS#.G\n####\n",
                     1,
                     "CR",
                     {".c..", "O#.G", "####"},
                     0,
                     0,
                     0,
                     false}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

TEST(StageSimulatorTest, NoCloneUnderAWallNorUnderAStackCappedByOne) {
  const Game::Stage::StageData data = StageFromMap("#..\n...\nS.G\n###\n", 2);
  StageSimulator simulator(data, 4);

  ASSERT_TRUE(simulator.Apply(Action::Clone));
  // Owner, clone, then the wall: the next clone has nowhere to go.
  EXPECT_FALSE(simulator.IsEnabled(Action::Clone));
  EXPECT_FALSE(simulator.Apply(Action::Clone));
  EXPECT_EQ(simulator.LeftCloneNum(), 1);

  // Stepping out from under the wall makes room again.
  ASSERT_TRUE(simulator.Apply(Action::Right));
  EXPECT_TRUE(simulator.IsEnabled(Action::Clone));
}

TEST(StageSimulatorTest, SwitchingSkipsCharactersThatFellOut) {
  // The start stands at the left edge; its two clones climb onto the ledge beside it.
  const Game::Stage::StageData data = StageFromMap("......\n.....G\nS#####\n######\n", 2);
  StageSimulator simulator(data, 4);
  ASSERT_TRUE(simulator.Replay("CCR"));
  ASSERT_EQ(simulator.LiveCount(), 3);

  ASSERT_TRUE(simulator.Apply(Action::Switch));
  EXPECT_EQ(simulator.CurrentOwnerIdx(), 1);
  ASSERT_TRUE(simulator.Apply(Action::Switch));
  EXPECT_EQ(simulator.CurrentOwnerIdx(), 2);
  ASSERT_TRUE(simulator.Apply(Action::Switch));
  EXPECT_EQ(simulator.CurrentOwnerIdx(), 0);

  // Moving left drops the start off the edge; the owner role passes to the first clone.
  ASSERT_TRUE(simulator.Apply(Action::Left));
  EXPECT_EQ(simulator.LiveCount(), 2);
  EXPECT_EQ(simulator.CurrentOwnerIdx(), 1);
  ASSERT_TRUE(simulator.Apply(Action::Switch));
  EXPECT_EQ(simulator.CurrentOwnerIdx(), 2);
  ASSERT_TRUE(simulator.Apply(Action::Switch));
  EXPECT_EQ(simulator.CurrentOwnerIdx(), 1) << "the empty first entry is skipped";
}

TEST(StageSimulatorTest, SwitchingToTheOnlyCharacterLeftKeepsIt) {
  const Game::Stage::StageData data = StageFromMap(".#..\nS..G\n####\n", 1);
  StageSimulator simulator(data, 4);
  // The clone is knocked off behind the owner and then walks off the left edge.
  ASSERT_TRUE(simulator.Replay("CRL"));
  ASSERT_EQ(simulator.LiveCount(), 1);

  // Switching stays offered once a clone was made, and keeps the owner.
  EXPECT_TRUE(simulator.IsEnabled(Action::Switch));
  ASSERT_TRUE(simulator.Apply(Action::Switch));
  EXPECT_EQ(simulator.CurrentOwnerIdx(), 0);
}

TEST(StageSimulatorTest, ButtonsFollowTheStageAndItsCharacters) {
  const Game::Stage::StageData data = StageFromMap("...\nS.G\n###\n", 1);

  StageSimulator early(data, 3);
  ASSERT_TRUE(early.Apply(Action::Clone));
  EXPECT_FALSE(early.IsEnabled(Action::Switch)) << "stages 1 to 3 have no switch button";

  StageSimulator later(data, 4);
  EXPECT_FALSE(later.IsEnabled(Action::Switch)) << "no clone made yet";
  ASSERT_TRUE(later.Apply(Action::Clone));
  EXPECT_TRUE(later.IsEnabled(Action::Switch));
  EXPECT_FALSE(later.IsEnabled(Action::Clone)) << "no clone left";

  const Game::Stage::StageData noClones = StageFromMap("...\nS.G\n###\n", 0);
  StageSimulator none(noClones, 4);
  EXPECT_FALSE(none.IsEnabled(Action::Clone));
  EXPECT_FALSE(none.IsEnabled(Action::Switch));

  // Everyone lost: every button goes dark and nothing more happens.
  ASSERT_TRUE(none.Apply(Action::Left));
  EXPECT_FALSE(none.IsAnyPlayer());
  EXPECT_FALSE(none.IsEnabled(Action::Left));
  EXPECT_FALSE(none.Apply(Action::Right));
}

TEST(StageSimulatorTest, TheOwnerFallingOutTestsForAClearBeforeTheRestHasFallen) {
  // The goal hangs in the air over a hole. Moving left, the owner drops out of the lower row
  // first; the game hands over to the clone and tests for a clear while the clone still stands
  // in the goal cell, before its own fall later in the same pass.
  const Game::Stage::StageData data = StageFromMap("G...\n.S..\n.###\n", 1);

  StageSimulator exact(data, 4);
  ASSERT_TRUE(exact.Replay("CL"));
  EXPECT_TRUE(exact.IsCleared());

  StageSimulator withoutMidFallTest(data, 4, {.ClearTestWhenOwnerFalls = false});
  ASSERT_TRUE(withoutMidFallTest.Replay("CL"));
  EXPECT_FALSE(withoutMidFallTest.IsCleared());
  EXPECT_EQ(withoutMidFallTest.LiveCount(), 0);
}

TEST(StageSimulatorTest, AStartOnTheOnlyGoalIsClearedAtOnce) {
  const Game::Stage::StageData data = StageFromMap("*.\n##\n", 0);
  StageSimulator simulator(data, 1);
  EXPECT_TRUE(simulator.IsCleared());
  EXPECT_FALSE(simulator.IsEnabled(Action::Right));
}

}  // namespace
}  // namespace StageTools
