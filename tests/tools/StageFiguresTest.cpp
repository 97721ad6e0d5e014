// The editor's figures are the stage tool's: worked out in slices of any size, the
// same situations, dead ends, par, shortest solutions and players' clear rates as `analyse`, for
// every catalogue stage.
#include "game/editor/StageFigures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/rules/Board.h"
#include "game/stage/StageFileLoader.h"
#include "tests/tools/StageFixture.h"
#include "tools/stages/StageAnalyser.h"

namespace StageTools {
namespace {

using Game::Editor::StageFigures;

StageFigures::Report Sliced(const Game::Stage::StageData& data, std::size_t slice) {
  StageFigures figures(data, 4);
  while (!figures.Step(slice)) {
  }
  return figures.Result();
}

TEST(StageFiguresTest, MatchAnalyseOnEveryCatalogueStage) {
  const auto catalogue = Game::Stage::StageFileLoader::LoadCatalogue(
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets/stages/catalogue.toml");
  ASSERT_TRUE(catalogue.Ok());
  for (std::size_t i = 0; i < catalogue.Stages.size(); ++i) {
    const auto& stage = catalogue.Stages[i];
    SCOPED_TRACE(stage.Path);
    StageAnalyser::Options options;
    options.StageId = static_cast<int>(i + 1);
    const StageAnalyser::Report expected = StageAnalyser::Analyse(stage.Data, options);
    StageFigures figures(stage.Data, options.StageId);
    while (!figures.Step(97)) {
    }
    const StageFigures::Report& report = figures.Result();
    EXPECT_EQ(report.States, expected.States);
    EXPECT_EQ(report.DeadEnds, expected.DeadEnds);
    EXPECT_EQ(report.Par, expected.Par);
    EXPECT_EQ(report.ShortestSolutions, expected.ShortestSolutions);
    EXPECT_FALSE(report.GaveUp);
    // Its solution is a shortest one, and clears the stage.
    Game::Rules::Board board = Game::Rules::Board::Start(stage.Data, options.StageId);
    EXPECT_EQ(static_cast<int>(report.Solution.size()), report.Par);
    EXPECT_TRUE(board.Replay(report.Solution) && board.IsCleared()) << report.Solution;
    EXPECT_EQ(report.Walks, StageFigures::WALKS);
    // The same walks, from the same seeds: the panel's clear rates are the ones analyse prints.
    EXPECT_EQ(report.Walks, expected.Walks);
    EXPECT_EQ(report.WalksCleared, expected.CarefulCleared);
    EXPECT_EQ(report.CarefulClearRate(), expected.CarefulRate());
    EXPECT_EQ(report.RandomCleared, expected.WalksCleared);
    EXPECT_EQ(report.GreedyCleared, expected.GreedyCleared);
  }
}

TEST(StageFiguresTest, TheCarefulPlayerNeverThrowsAwayWhatTheGoalsNeed) {
  // Two goals in a column and one clone: a step off the left edge leaves too few for the goals,
  // so the careful player never takes it, and clears the stage more often than random presses.
  const auto data = StageFromMap("...G\nS..G\n####\n", 1);
  const StageFigures::Report careful = Sliced(data, 1000);
  StageAnalyser::Options options;
  const StageAnalyser::Report random = StageAnalyser::Analyse(data, options);
  ASSERT_EQ(careful.Par, random.Par);
  EXPECT_GT(careful.CarefulClearRate(), random.ClearRate());
  // The same stage always gets the same figure, however it is sliced.
  EXPECT_EQ(Sliced(data, 1).WalksCleared, careful.WalksCleared);
}

TEST(StageFiguresTest, AStageBeyondTheLimitIsTooLargeToCheckNotGuessed) {
  // The 66 situations of this stage, looked at with room for 50.
  StageFigures figures(StageFromMap("S..G\n#.##\n####\n", 2), 4, 50);
  while (!figures.Step(7)) {
  }
  const StageFigures::Report& report = figures.Result();
  EXPECT_TRUE(report.GaveUp);
  EXPECT_EQ(report.Par, -1);
  EXPECT_TRUE(report.Solution.empty());
}

}  // namespace
}  // namespace StageTools
