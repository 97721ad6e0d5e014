/*
 * Checks the stage catalogue as content. Each stage has to pass the validator, carry a recorded
 * solution as short as the solver's own that replays to a clear, fit the size limits, and not be
 * easier than the ones before it in its world. The catalogue is loaded once for the suite into a
 * static pointer that the tests only read. Every test asserts Ok() first, so a failed load ends it
 * before it indexes Stages. Stage ids count from 1, so the stage with a given id sits at index id
 * - 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/stage/StageFileLoader.h"
#include "tools/stages/StageAnalyser.h"
#include "tools/stages/StageSolver.h"
#include "tools/stages/StageValidator.h"

namespace StageTools {
namespace {

using Game::Stage::StageFileLoader;

// A floor for the catalogue's size and the end of the range in the switching test. The loops that
// run to Stages.size() take in stages added after it as well.
constexpr int FINAL_STAGE_ID = 18;

const std::filesystem::path CATALOGUE =
    std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets" / "stages" / "catalogue.toml";

class CatalogueStagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    catalogue = new StageFileLoader::CatalogueResult(StageFileLoader::LoadCatalogue(CATALOGUE));
  }
  static void TearDownTestSuite() {
    delete catalogue;
    catalogue = nullptr;
  }

  // Solves a stage from its start. The id must lie between 1 and the number of stages, as the
  // index is not checked here. Each letter in `forbidden` is an action the solver may not use: "S"
  // asks for the best solution without switching.
  static StageSolver::Result Shortest(int stageId, const std::string& forbidden = "") {
    StageSolver::Options options;
    options.StageId = stageId;
    options.Forbidden = forbidden;
    return StageSolver::Solve(catalogue->Stages[static_cast<std::size_t>(stageId - 1)].Data,
                              options);
  }

  static StageFileLoader::CatalogueResult* catalogue;
};

StageFileLoader::CatalogueResult* CatalogueStagesTest::catalogue = nullptr;

// The game's 18 stages, and any an author adds after them: the last stage id follows the
// catalogue.
TEST_F(CatalogueStagesTest, HoldsEveryStageUpToTheFinalOne) {
  // The streamed message is evaluated only when the assertion fails, so front() is never called on
  // the empty error list of a good load.
  ASSERT_TRUE(catalogue->Ok()) << catalogue->Errors.front().Message();
  EXPECT_GE(catalogue->Holder.StageDataList.size(), static_cast<std::size_t>(FINAL_STAGE_ID));
}

TEST_F(CatalogueStagesTest, EveryStagePassesTheValidatorWithoutAWarning) {
  ASSERT_TRUE(catalogue->Ok());
  for (const StageValidator::Issue& issue : StageValidator::ValidateFile(CATALOGUE)) {
    ADD_FAILURE() << issue.Message();
  }
}

TEST_F(CatalogueStagesTest, EveryRecordedSolutionIsAShortestOneAndClears) {
  ASSERT_TRUE(catalogue->Ok());
  for (int id = 1; id <= static_cast<int>(catalogue->Stages.size()); ++id) {
    const StageFileLoader::StageFile& stage = catalogue->Stages[static_cast<std::size_t>(id - 1)];
    SCOPED_TRACE(stage.Path);
    ASSERT_TRUE(stage.Solution.has_value());

    const StageSolver::Result shortest = Shortest(id);
    ASSERT_TRUE(shortest.Solution.has_value()) << "cannot be solved";
    // Lengths are compared, not letters: a stage can have several shortest solutions, and the
    // recorded one need not be the one the solver finds.
    EXPECT_EQ(stage.Solution->size(), shortest.Solution->size()) << *shortest.Solution;

    Game::Rules::Board replay = Game::Rules::Board::Start(stage.Data, id);
    EXPECT_TRUE(replay.Replay(*stage.Solution));
    EXPECT_TRUE(replay.IsCleared());
    EXPECT_LE(replay.LeftCloneNum(), stage.Data.CloneLimit);

    // A clear that only the owner's fall out of the stage reveals mid-move would look like a
    // fault to the player; no stage leans on it.
    Game::Rules::Board strict = Game::Rules::Board::Start(stage.Data, id);
    Game::Rules::Turn last;
    // Played again press by press, because the check below needs the Turn of the last press, which
    // Replay does not hand back.
    for (const char letter : *stage.Solution) last = strict.Apply(*Game::Rules::ActionOf(letter));
    EXPECT_TRUE(strict.IsCleared());
    EXPECT_FALSE(Game::Rules::BoardSearch::ClearsOnlyMidFall(last));
  }
}

TEST_F(CatalogueStagesTest, StagesGrowHarderAlongEachWorldAndFitAPortraitScreen) {
  ASSERT_TRUE(catalogue->Ok());
  std::set<std::string> solutions;
  double lowest = 1.0;
  for (int id = 1; id <= static_cast<int>(catalogue->Stages.size()); ++id) {
    const StageFileLoader::StageFile& stage = catalogue->Stages[static_cast<std::size_t>(id - 1)];
    SCOPED_TRACE(stage.Path);
    // The careful player clears a stage no more often than the hardest before it in its world.
    if (id == catalogue->Holder.FirstStageOf(catalogue->Holder.WorldOf(id))) lowest = 1.0;
    StageAnalyser::Options options;
    options.StageId = id;
    options.Along = *stage.Solution;
    const double rate = StageAnalyser::Analyse(stage.Data, options).CarefulRate();
    EXPECT_LE(rate, lowest + StageValidator::CAREFUL_RATE_TOLERANCE);
    // The bar only ever falls within a world. If 0.51 passes on the tolerance after 0.50, the bar
    // stays at 0.50, so small rises cannot add up from stage to stage.
    lowest = std::min(lowest, rate);
    EXPECT_TRUE(solutions.insert(*stage.Solution).second) << "two stages share a solution";
    EXPECT_LE(stage.Data.Size.x, 9);
    EXPECT_LE(stage.Data.Size.y + stage.Data.CloneLimit, 10);
  }
}

TEST_F(CatalogueStagesTest, LaterStagesAskForLongSolutionsThatNeedSwitching) {
  ASSERT_TRUE(catalogue->Ok());
  int count = 0;
  for (int id = 10; id <= FINAL_STAGE_ID; ++id) {
    const std::string& solution = *catalogue->Stages[static_cast<std::size_t>(id - 1)].Solution;
    if (solution.size() < 10 || solution.find('S') == std::string::npos) {
      continue;
    }
    const StageSolver::Result withoutSwitching = Shortest(id, "S");
    // Containing an S is not enough to count. A 12-press solution counts when the best one without
    // S takes 13 presses or does not exist, but not when 12 presses also do without it.
    if (!withoutSwitching.Solution || withoutSwitching.Solution->size() > solution.size()) {
      ++count;
    }
  }
  EXPECT_GE(count, 6);
}

}  // namespace
}  // namespace StageTools
