// `--stage FILE` (with `--stage-id N`): the game screen opens on the author's stage file, played
// as stage N, while the rest of the catalogue stays as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageFileLoader.h"
#include "game/stage/StageManager.h"
#include "scenes/shared/GameSceneOptions.h"
#include "scenes/shared/StageCatalogue.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::Stage::StageManager;

class StageOverrideTest : public GameSceneFixture {};

TEST_F(StageOverrideTest, TheAuthorsStageFileIsPlayedAsTheChosenStageId) {
  const std::filesystem::path file = dataDir / "mine.toml";
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the game reads it.
  std::ofstream(file) << InlineStage::WithClones(0, R"(
......G
S......
#######
)");
  // Set before the game starts, because the catalogue is put together from these options.
  options.StageFile = file;
  options.StageIdOverride = 6;
  StartGame();
  EXPECT_EQ(StageManager::CurrentStageId(), 6);
  EXPECT_EQ(StageManager::CurrentStageData()->Size, (Game::Rules::GridSize{7, 3}));
  EXPECT_EQ(Bottom(3), (std::vector<std::string>{".......", "O......", "#######"}));

  const auto* holder = Scenes::StageCatalogue::Get(options);
  ASSERT_NE(holder, nullptr);
  // Read afresh from the catalogue file, without the override, to have something to compare the
  // played catalogue with.
  const auto catalogue = Game::Stage::StageFileLoader::LoadCatalogue(options.Catalogue());
  ASSERT_TRUE(catalogue.Ok());
  // Makes sure that the stages compared below exist in the file.
  EXPECT_GE(catalogue.Holder.StageDataList.size(), 18u);
  EXPECT_EQ(holder->StageDataList.size(), catalogue.Holder.StageDataList.size())
      << "the built-in catalogue around it";
  // The neighbours on both sides of stage 6, so that a replacement off by one would show.
  for (int id : {5, 7})
    EXPECT_EQ(holder->GetStageData(id).BlockDataList,
              catalogue.Holder.GetStageData(id).BlockDataList)
        << "stage " << id;
}

TEST_F(StageOverrideTest, ABrokenStageFileStartsNoStageAndSaysWhy) {
  const std::filesystem::path file = dataDir / "broken.toml";
  // The clone limit is negative and the map has no goal.
  std::ofstream(file) << "clone_limit = -1\nmap = \"\"\"\nS#\n\"\"\"\n";
  options.StageFile = file;
  // No stage will come into play here, so the scene is loaded directly and given a fixed number of
  // frames.
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately("Game"));
  Runtime().RunFrames(30);
  EXPECT_EQ(StageManager::CurrentStageId(), -1);
  const auto errors = TraceArgs("error");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("broken.toml"), std::string::npos) << errors.front();
}

TEST_F(StageOverrideTest, AStageIdOutsideTheCatalogueOrABrokenCatalogueLoadsNothing) {
  const std::filesystem::path stage = dataDir / "mine.toml";
  // The stage file itself is good, so each refusal below comes from the id or from the catalogue.
  std::ofstream(stage) << "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = 0\n"
                          "map = \"SG\"\n";
  // Lists a stage file that is never written.
  const std::filesystem::path broken = dataDir / "catalogue.toml";
  std::ofstream(broken) << "stages = [\"missing.toml\"]\n";
  struct Case {
    std::int32_t id;
    bool brokenCatalogue;
    std::size_t stages;  // 0: refused
    const char* error;
  };
  // The catalogue has 30 stages: id 30 replaces the last one, id 31 adds one after it, and 32
  // would leave a gap. The largest 32-bit id and 0 are the far ends. In the last case the id is
  // fine but the catalogue cannot be read.
  const Case cases[] = {
      {30, false, 30, ""},
      {31, false, 31, ""},
      {32, false, 0, "--stage-id 32 is not a stage of"},
      {2147483647, false, 0, "the ids go from 1 to 31"},
      {0, false, 0, "--stage-id 0"},
      {4, true, 0, "missing.toml: cannot read the file"},
  };
  for (const Case& c : cases) {
    // The catalogue is kept from one call to the next, so each case drops the one built before it.
    Scenes::StageCatalogue::ResetForTests();
    Scenes::GameSceneOptions chosen = options;
    chosen.StageFile = stage;
    chosen.StageIdOverride = c.id;
    if (c.brokenCatalogue) chosen.CatalogueFile = broken;
    std::vector<std::string> errors;
    const auto* holder = Scenes::StageCatalogue::Get(chosen, &errors);
    if (c.stages > 0) {
      // The message is evaluated only on failure, so the empty error list of a successful load is
      // not read.
      ASSERT_NE(holder, nullptr) << c.id << ": " << errors.front();
      EXPECT_EQ(holder->StageDataList.size(), c.stages);
      // The size of the author's two-cell map shows that this id holds the author's stage.
      EXPECT_EQ(holder->GetStageData(c.id).Size, (Game::Rules::GridSize{2, 1}));
      continue;
    }
    EXPECT_EQ(holder, nullptr) << c.id;
    // Checked with an assertion, since the next line reads the first error.
    ASSERT_EQ(errors.size(), 1u) << c.id;
    EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
  }
}

}  // namespace
}  // namespace StackstepTests
