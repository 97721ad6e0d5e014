// Every stage of the catalogue, played on the real game screen by pressing its recorded solution
// on the pad, is cleared and saved as cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/save/SaveManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/game_manager/GameParameter.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageFileLoader.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

// The static local reads the catalogue once per process; the parameter range and every test case
// then share that one result.
const Game::Stage::StageFileLoader::CatalogueResult& Catalogue() {
  static const auto catalogue = Game::Stage::StageFileLoader::LoadCatalogue(
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets" / "stages" / "catalogue.toml");
  return catalogue;
}

class CatalogueSolutionTest : public GameSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CatalogueSolutionTest, TheRecordedSolutionPressedOnThePadClearsTheStage) {
  const int stageId = GetParam();
  const auto& catalogue = Catalogue();
  // The message is streamed only when the assertion fails, so front() is not called on an empty
  // error list.
  ASSERT_TRUE(catalogue.Ok()) << catalogue.Errors.front().Message();
  // Stage ids count from 1 and the vector from 0: stage 18 is element 17 and needs at least 18
  // entries. This check must stay ahead of the lookup below.
  ASSERT_LE(static_cast<std::size_t>(stageId), catalogue.Stages.size());
  const auto& file = catalogue.Stages[static_cast<std::size_t>(stageId - 1)];
  ASSERT_TRUE(file.Solution.has_value()) << file.Path << " records no solution";

  // Only the stage number is saved. UseStage() is not called, as it would install inline stages in
  // place of the real ones.
  Engine::PreferenceStore::I().SetInt("STAGE_ID", stageId);
  StartGame();
  const std::string& solution = *file.Solution;
  for (std::size_t i = 0; i < solution.size(); ++i) {
    // Checked before every step, so a solution that clears or loses the stage too early fails here
    // with the number of the first step left over.
    ASSERT_EQ(GameStateHandler::Current(), GameState::Play)
        << file.Path << ": not playing before step " << i + 1 << " of " << solution;
    switch (solution[i]) {
      case 'L':
        Move("left");
        break;
      case 'R':
        Move("right");
        break;
      // Cloning and switching are plain presses followed by three frames; only L and R go through
      // Move(), which waits for the move to end.
      case 'C':
        Press("clone");
        break;
      case 'S':
        Press("switch");
        break;
      default:
        FAIL() << file.Path << ": unknown step '" << solution[i] << "'";
    }
  }
  // Read straight after the last step, while the state is still Clear: the save must already be
  // done here, before the later Cleared that the test waits for at its end.
  EXPECT_EQ(GameStateHandler::Current(), GameState::Clear) << file.Path << ": " << solution;
  const auto& cleared = Common::Save::SaveManager::I()->ClearStageIds();
  EXPECT_EQ(cleared, std::vector<std::int32_t>{stageId});
  EXPECT_NE(StoreFileText().find("CLEAR_STAGE_IDS = \"" + std::to_string(stageId) + "\""),
            std::string::npos);
  // Clearing a stage moves the saved stage on by one: after stage 5 it is 6, and after stage 18 it
  // is 19.
  EXPECT_EQ(Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 0),
            stageId + 1);
  EXPECT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Cleared; }, 5.0f));
}

// The game's 18 stages, and any an author has added after them.
int StageCount() {
  // The larger of the two counts is used, so a short catalogue cannot silently drop cases: with 17
  // stages loaded there are still 18 cases, and the last one fails its size check. With 20 loaded
  // there are 20.
  return std::max(Game::GameManager::GameParameter::FINAL_STAGE_ID,
                  static_cast<std::int32_t>(Catalogue().Stages.size()));
}

// Range leaves out its upper end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(Stages, CatalogueSolutionTest, ::testing::Range(1, StageCount() + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace StackstepTests
