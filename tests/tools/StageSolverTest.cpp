#include "tools/stages/StageSolver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/rules/Board.h"
#include "tests/tools/StageFixture.h"

namespace StageTools {
namespace {

struct SolveCase {
  const char* name;
  std::string map;
  int cloneLimit;
  int stageId;
  std::string forbidden;
  /// Length of the shortest solution, or -1 when the stage cannot be cleared.
  int length;
};

void PrintTo(const SolveCase& c, std::ostream* os) {
  *os << c.name;
}

class SmallStageSolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SmallStageSolveTest, FindsAShortestSolutionThatReplays) {
  const SolveCase& c = GetParam();
  const Game::Stage::StageData data = StageFromMap(c.map, c.cloneLimit);
  StageSolver::Options options;
  options.StageId = c.stageId;
  options.Forbidden = c.forbidden;

  const StageSolver::Result result = StageSolver::Solve(data, options);
  ASSERT_FALSE(result.GaveUp);
  EXPECT_GT(result.StatesExplored, 0u);
  if (c.length < 0) {
    EXPECT_FALSE(result.Solution.has_value()) << *result.Solution;
    return;
  }
  ASSERT_TRUE(result.Solution.has_value());
  EXPECT_EQ(static_cast<int>(result.Solution->size()), c.length) << *result.Solution;
  Game::Rules::Board replay = Game::Rules::Board::Start(data, c.stageId);
  EXPECT_TRUE(replay.Replay(*result.Solution));
  EXPECT_TRUE(replay.IsCleared());
}

INSTANTIATE_TEST_SUITE_P(
    TrickyPositions, SmallStageSolveTest,
    ::testing::Values(
        SolveCase{"WalkToTheGoal", "S..G\n####\n", 0, 1, "", 3},
        SolveCase{"StartOnTheOnlyGoal", "*..\n###\n", 0, 1, "", 0},
        // A pit without a floor swallows the only character.
        SolveCase{"BottomlessGap", "S.G\n#.#\n", 1, 4, "", -1},
        // One character stays behind in the pit as a bridge for the other.
        SolveCase{"CloneBridgesAPit", "S..G\n#.##\n####\n", 1, 1, "", 4},
        // The ledge splits the stack so both goals are held at once.
        SolveCase{"StackSteppingUnderALedge", ".#..\nS.GG\n####\n", 1, 1, "", 4},
        // A two-high wall takes a stack of three.
        SolveCase{"ClimbOnAStack", "..G\n.##\nS##\n###\n", 2, 1, "", 4},
        SolveCase{"TooFewClonesToClimb", "..G\n.##\nS##\n###\n", 1, 1, "", -1},
        // Under a wall no clone can be made, so the owner has to step out first.
        SolveCase{"CloneUnderAWall", "#..\nS.G\n#.#\n###\n", 1, 1, "", 3},
        // The owner falls out over the edge; control passes to the clone on the ledge, which
        // then makes the clone that reaches the goal over the wall.
        SolveCase{"OwnerLostOnPurposeWithoutSwitchButton", "......\n.G..#G\nS#####\n######\n", 2, 3,
                  "", 9},
        // With the button, the switch after the owner fell lets the survivor build again.
        SolveCase{"SwitchAfterTheOwnerFell", "..#...G\nS....##\n##.####\n#######\n", 2, 4, "", 9},
        SolveCase{"SwitchNeededThere", "..#...G\nS....##\n##.####\n#######\n", 2, 4, "S", -1}),
    [](const ::testing::TestParamInfo<SolveCase>& info) { return info.param.name; });

TEST(StageSolverTest, CanForbidLosingAnyCharacter) {
  // Every way left drops the start off the edge.
  const Game::Stage::StageData data = StageFromMap("......\n.G..#G\nS#####\n######\n", 2);
  StageSolver::Options options;
  options.StageId = 4;
  EXPECT_TRUE(StageSolver::Solve(data, options).Solution.has_value());
  options.AllowLosing = false;
  EXPECT_FALSE(StageSolver::Solve(data, options).Solution.has_value());
}

TEST(StageSolverTest, CanRefuseAClearThatOnlyTheMidFallTestFinds) {
  // The goal hangs over a bottomless hole: only the take-over's clear test, while the clone
  // still stands in the goal cell, ever finds it held.
  const Game::Stage::StageData data = StageFromMap("G...\n.S..\n.###\n", 1);
  StageSolver::Options options;
  EXPECT_EQ(StageSolver::Solve(data, options).Solution, "CL");
  options.AllowMidFallClear = false;
  EXPECT_FALSE(StageSolver::Solve(data, options).Solution.has_value());
}

TEST(StageSolverTest, SolvesOnFromABoardInPlay) {
  const Game::Stage::StageData data = StageFromMap("S..G\n####\n", 0);
  Game::Rules::Board board = Game::Rules::Board::Start(data, 1);
  ASSERT_TRUE(board.Replay("RL"));
  EXPECT_EQ(StageSolver::Solve(board, {}).Solution, "RRR");
  ASSERT_TRUE(board.Replay("RR"));
  EXPECT_EQ(StageSolver::Solve(board, {}).Solution, "R");
}

TEST(StageSolverTest, GivesUpAtTheStateLimit) {
  const Game::Stage::StageData data = StageFromMap("......\n.G..#G\nS#####\n######\n", 2);
  StageSolver::Options options;
  options.MaxStates = 5;
  const StageSolver::Result result = StageSolver::Solve(data, options);
  EXPECT_TRUE(result.GaveUp);
  EXPECT_FALSE(result.Solution.has_value());
}

TEST(StageSolverTest, ExploreFindsTheHighestReachableRow) {
  // Two clones on the start make a tower three high; the stage itself is two rows.
  const Game::Stage::StageData data = StageFromMap("..\nSG\n##\n", 2);
  const StageSolver::Reach reach = StageSolver::Explore(data, {});
  EXPECT_FALSE(reach.GaveUp);
  EXPECT_EQ(reach.HighestRow, 3);
}

}  // namespace
}  // namespace StageTools
