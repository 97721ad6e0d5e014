// `--stage FILE` (with `--stage-id N`): the game screen opens on the author's stage file, played
// as stage N, while the rest of the catalogue stays as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/flow/GameStateHandler.h"
#include "game/stage/StageFileLoader.h"
#include "game/stage/StageManager.h"
#include "scenes/GameSceneOptions.h"
#include "scenes/StageCatalogue.h"
#include "tests/scenes/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::Stage::StageManager;

class StageOverrideTest : public GameSceneFixture {};

// Stage 6 is swapped for a map unlike its neighbours, then the holder in play is compared with a
// fresh load of the catalogue.
TEST_F(StageOverrideTest, TheAuthorsStageFileIsPlayedAsTheChosenStageId) {
  const std::filesystem::path file = dataDir / "mine.toml";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the game opens.
  std::ofstream(file) << R"(clone_limit = 0
camera_offset = [0, 0]
camera_size_offset = 0
map = """
......G
S......
#######
"""
)";
  Scenes::GameSceneOptions::StageFile = file;
  Scenes::GameSceneOptions::StageIdOverride = 6;
  StartGame();
  EXPECT_EQ(StageManager::CurrentStageId(), 6);
  EXPECT_EQ(StageManager::CurrentStageData()->Size, (Engine::Vector2Int{7, 3}));
  // The start cell reads back as O, the character standing there, and the goal cell as a plain
  // dot.
  EXPECT_EQ(Bottom(3), (std::vector<std::string>{".......", "O......", "#######"}));

  const auto* holder = Scenes::StageCatalogue::Get();
  ASSERT_NE(holder, nullptr);
  const auto catalogue =
      Game::Stage::StageFileLoader::LoadCatalogue(Scenes::GameSceneOptions::Catalogue());
  ASSERT_TRUE(catalogue.Ok());
  // Without this floor, two empty lists would pass the size comparison below.
  EXPECT_GE(catalogue.Holder.StageDataList.size(), 18u);
  EXPECT_EQ(holder->StageDataList.size(), catalogue.Holder.StageDataList.size())
      << "the built-in catalogue around it";
  // The stages on either side of 6 would show an override put in the wrong slot.
  for (int id : {5, 7})
    EXPECT_EQ(holder->GetStageData(id).BlockDataList,
              catalogue.Holder.GetStageData(id).BlockDataList)
        << "stage " << id;
}

TEST_F(StageOverrideTest, ABrokenStageFileStartsNoStageAndSaysWhy) {
  const std::filesystem::path file = dataDir / "broken.toml";
  std::ofstream(file) << "clone_limit = -1\nmap = \"\"\"\nS#\n\"\"\"\n";
  Scenes::GameSceneOptions::StageFile = file;
  // The scene itself still loads; the failure shows only in the stage id and the error trace.
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately("Game"));
  Runtime().RunFrames(30);
  EXPECT_EQ(StageManager::CurrentStageId(), -1);
  const auto errors = TraceArgs("error");
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("broken.toml"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace StackstepTests
