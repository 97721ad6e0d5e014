#include "tools/stages/StageAnalyser.h"

#include <gtest/gtest.h>

#include "tests/tools/StageFixture.h"

namespace StageTools {
namespace {

struct AnalysisCase {
  const char* name;
  const char* map;
  int cloneLimit;
  std::size_t states;
  std::size_t deadEnds;
  int par;
  std::uint64_t shortest;
};

class StageAnalyserTest : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(StageAnalyserTest, CountsSituationsDeadEndsAndShortestSolutions) {
  const AnalysisCase& c = GetParam();
  const StageAnalyser::Report report =
      StageAnalyser::Analyse(StageFromMap(c.map, c.cloneLimit), StageAnalyser::Options{});
  EXPECT_EQ(report.States, c.states);
  EXPECT_EQ(report.DeadEnds, c.deadEnds);
  EXPECT_EQ(report.Par, c.par);
  EXPECT_EQ(report.ShortestSolutions, c.shortest);
  EXPECT_FALSE(report.GaveUp);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageAnalyserTest,
    ::testing::Values(
        // Columns 0 to 4 and the loss off the left edge, which is the one dead end.
        AnalysisCase{"Walk", "S...G\n#####\n", 0, 6, 1, 4, 1},
        // Clone first or fall into the pit first: R C R R and C R R R; stepping off the left
        // edge loses, with or without the clone.
        AnalysisCase{"Pit", "S..G\n#.##\n####\n", 1, 15, 3, 4, 2},
        // Without a clone the pit swallows the only way over: nothing can clear it.
        AnalysisCase{"PitWithoutClone", "S..G\n#.##\n####\n", 0, 3, 3, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StageAnalyserWalksTest, RandomPlayIsRepeatableAndClearsAnEasyStageOften) {
  const Game::Stage::StageData walk = StageFromMap("S.G\n###\n", 0);
  const StageAnalyser::Report first = StageAnalyser::Analyse(walk, StageAnalyser::Options{});
  const StageAnalyser::Report second = StageAnalyser::Analyse(walk, StageAnalyser::Options{});
  EXPECT_EQ(first.Walks, 1000);
  EXPECT_EQ(first.WalksCleared, second.WalksCleared);
  // Six presses of left or right from the left end, two steps from the goal, where a step
  // left loses: a walk clears with probability 21/64.
  EXPECT_NEAR(first.ClearRate(), 21.0 / 64.0, 0.05);

  const StageAnalyser::Report none =
      StageAnalyser::Analyse(StageFromMap("S..G\n#.##\n####\n", 0), StageAnalyser::Options{});
  EXPECT_EQ(none.Walks, 0) << "no walks on a stage without a par";
}

TEST(StageAnalyserShapeTest, SegmentsCountRunsOfStepsAndReversalsCountTurns) {
  struct Case {
    const char* presses;
    int segments;
    int reversals;
  };
  for (const Case& c :
       {Case{"", 0, 0}, Case{"RRRR", 1, 0}, Case{"RRCRRSCRR", 6, 0}, Case{"CCRRRRRLL", 4, 1},
        Case{"RLRL", 4, 3}, Case{"RCCR", 4, 0}, Case{"LCRSSL", 6, 2}}) {
    SCOPED_TRACE(c.presses);
    EXPECT_EQ(StageAnalyser::SegmentsOf(c.presses), c.segments);
    EXPECT_EQ(StageAnalyser::ReversalsOf(c.presses), c.reversals);
  }
}

TEST(StageAnalyserShapeTest, TheRecordedSolutionIsMeasuredWhenItIsAShortestOne) {
  const Game::Stage::StageData pit = StageFromMap("S..G\n#.##\n####\n", 1);
  StageAnalyser::Options options;
  options.Along = "CRRR";
  const StageAnalyser::Report along = StageAnalyser::Analyse(pit, options);
  EXPECT_EQ(along.Solution, "CRRR");
  EXPECT_EQ(along.Segments, 2);
  // One too long, or one that does not clear, is not a shortest solution: the search's own.
  for (const char* other : {"RCRRR", "RRRR", ""}) {
    options.Along = other;
    const StageAnalyser::Report report = StageAnalyser::Analyse(pit, options);
    EXPECT_EQ(report.Solution.size(), 4u) << other;
    EXPECT_NE(report.Solution, other);
  }
}

TEST(StageAnalyserPlayersTest, TrapsAndThePlayersTellACarefulPlanFromAGreedyWalk) {
  // On the walk only the step left off the first cell is a trap: one of the 8 presses along
  // the way. The careful player never takes it; the greedy one walks straight to the goal.
  const StageAnalyser::Report walk =
      StageAnalyser::Analyse(StageFromMap("S...G\n#####\n", 0), StageAnalyser::Options{});
  EXPECT_EQ(walk.Traps, 1);
  EXPECT_EQ(walk.TrapChoices, 8);
  EXPECT_GT(walk.CarefulRate(), walk.ClearRate() + 0.2);
  EXPECT_EQ(walk.GreedyCleared, walk.Walks);

  // Both goals lie to the left, but only a step right into the ledge splits the pair: the
  // greedy player fills the near goal and never gets the second; the careful one sometimes
  // does.
  const StageAnalyser::Report split = StageAnalyser::Analyse(
      StageFromMap(".....#.\nGG..S..\n#######\n", 1), StageAnalyser::Options{});
  EXPECT_EQ(split.Solution, "CRLLLL");
  EXPECT_EQ(split.Reversals, 1);
  EXPECT_EQ(split.GreedyCleared, 0);
  EXPECT_GT(split.CarefulCleared, 0);
  EXPECT_LT(split.CarefulRate(), walk.CarefulRate());
}

}  // namespace
}  // namespace StageTools
