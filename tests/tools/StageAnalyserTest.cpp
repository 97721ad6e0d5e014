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

}  // namespace
}  // namespace StageTools
