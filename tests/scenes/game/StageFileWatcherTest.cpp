// `--stage FILE --watch`: an author edits the stage file under the running game screen and sees
// the new grid, under the same stage id; a broken edit is reported and the last good stage stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageManager.h"
#include "game/ui/GameUIController.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneDump.h"
#include "scenes/shared/StageCatalogue.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using Game::Stage::StageManager;
using Strings = std::vector<std::string>;

std::string Stage(const char* map) {
  return InlineStage::Text(map, 0);
}

class StageFileWatcherTest : public GameSceneFixture {
 protected:
  StageFileWatcherTest() : file(dataDir / "draft.toml") {
    Write(Stage("S...G\n#####\n"));
    options.StageFile = file;
    options.StageIdOverride = 5;
    options.WatchStageFile = true;
  }
  void Write(const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }
  // The grid rows as the script's `dump` prints them.
  static Strings DumpedGrid() {
    Strings rows;
    for (const std::string& line : Scenes::GameSceneDump::Lines())
      if (line.starts_with("grid ")) rows.push_back(line.substr(5));
    return rows;
  }
  // The banner over the stage: its text while it shows, empty while hidden.
  static std::string Banner() {
    for (Engine::SceneObject* root : Engine::World::Current().Roots()) {
      if (root->Name() != "StageFileWatcher") continue;
      Engine::SceneObject* banner = root->FindChild("ErrorBanner");
      if (!banner || !banner->ActiveInHierarchy()) return "";
      return banner->FindChild("ErrorText")->GetComponent<Engine::UiText>()->GetText();
    }
    return "";
  }
  static bool Playing() { return GameStateHandler::Current() == GameStateHandler::GameState::Play; }
  static std::string MovesText() {
    return Engine::FindComponent<Game::UI::GameUIController>()->moveText->GetText();
  }

  std::filesystem::path file;
};

TEST_F(StageFileWatcherTest, AnEditIsPlayedAtOnceUnderTheSameStageId) {
  StartGame();
  ASSERT_EQ(DumpedGrid().back(), "#####");
  EXPECT_EQ(DumpedGrid()[DumpedGrid().size() - 2], "O....");

  Write(Stage("..G\nS..\n#.#\n"));
  ASSERT_TRUE(RunUntil([] { return DumpedGrid().back() == "#.#"; }, 3.0f)) << DumpedGrid().back();
  EXPECT_TRUE(RunUntil(Playing, 3.0f));
  const Strings grid = DumpedGrid();
  EXPECT_EQ(Strings(grid.end() - 3, grid.end()), (Strings{"...", "O..", "#.#"}));
  EXPECT_EQ(StageManager::CurrentStageId(), 5);
}

TEST_F(StageFileWatcherTest, ABrokenEditIsReportedAndTheLastGoodStageStays) {
  StartGame();
  const Strings before = DumpedGrid();
  Write(Stage("S.G\n##\n"));  // rows of different widths
  Run(1.5f);
  EXPECT_EQ(DumpedGrid(), before);
  EXPECT_TRUE(Playing());
  const Strings errors = TraceArgs("error");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("draft.toml:"), std::string::npos) << errors.front();
  EXPECT_NE(Banner().find("draft.toml:6: map row 2 is 2 cells wide"), std::string::npos)
      << Banner();

  // Mended, it is played and the banner goes.
  Write(Stage("S.G\n###\n"));
  EXPECT_TRUE(RunUntil([] { return DumpedGrid().back() == "###"; }, 3.0f));
  EXPECT_EQ(Banner(), "");
}

TEST_F(StageFileWatcherTest, OnAnotherStageAnEditWaitsForTheAuthorsOwn) {
  StartGame();
  GameStateHandler::OnNextStage();
  ASSERT_TRUE(RunUntil(Playing, 5.0f));
  ASSERT_EQ(StageManager::CurrentStageId(), 6);
  const Strings sixth = DumpedGrid();
  const std::size_t states = TraceArgs("state").size();

  Write(Stage("S..G\n####\n"));
  Run(1.5f);
  EXPECT_EQ(StageManager::CurrentStageId(), 6);
  EXPECT_EQ(DumpedGrid(), sixth);
  EXPECT_EQ(TraceArgs("state").size(), states) << "no retry of stage 6";
  EXPECT_EQ(Scenes::StageCatalogue::Get(options)->GetStageData(5).Size,
            (Game::Rules::GridSize{4, 2}));
}

// An author edits for hours: each reload's copy of the catalogue goes once nothing points into it
// (the one the stage in play came from lasts until the next reload), on the author's own stage
// and on another one alike.
TEST_F(StageFileWatcherTest, ReloadsFreeTheCataloguesTheyReplaced) {
  StartGame();
  const std::size_t held = Scenes::StageCatalogue::HeldCount();
  const char* maps[] = {"S..G\n####\n", "S...G\n#####\n", "S.G\n###\n"};
  for (int edit = 0; edit < 6; ++edit) {
    const char* map = maps[edit % 3];
    Write(Stage(map));
    const std::string floor(std::string(map).find('\n'), '#');
    ASSERT_TRUE(RunUntil([&] { return DumpedGrid().back() == floor && Playing(); }, 5.0f)) << edit;
    EXPECT_LE(Scenes::StageCatalogue::HeldCount(), held + 2) << edit;
  }
  GameStateHandler::OnNextStage();
  ASSERT_TRUE(RunUntil(Playing, 5.0f));
  const Strings sixth = DumpedGrid();
  for (int edit = 0; edit < 4; ++edit) {
    Write(Stage(maps[edit % 3]));
    Run(1.0f);
    EXPECT_LE(Scenes::StageCatalogue::HeldCount(), held + 2) << edit;
  }
  // The record stage 6 was built from outlived every copy made meanwhile.
  EXPECT_EQ(DumpedGrid(), sixth);
  EXPECT_EQ(StageManager::CurrentStageData()->Size,
            Scenes::StageCatalogue::Get(options)->GetStageData(6).Size);
  GameStateHandler::OnRetry();
  EXPECT_TRUE(RunUntil(Playing, 5.0f));
}

// The author saves a stage whose par takes the search many frames and goes on editing: the
// screen is built anew while the search is under way, and the reloads after it free the copies
// of the catalogue the room was read from; each search reads its own copy of its stage, and the
// caption tells the par of the stage in play.
TEST_F(StageFileWatcherTest, AScreenRebuiltAndReloadsWhileAParIsSearchedTouchNothingFreed) {
  StartGame();
  ASSERT_TRUE(RunUntil([] { return MovesText() == "MOVES 0 / PAR 4"; }, 1.0f)) << MovesText();
  // A long room with its goal walled in and forty clones: no search in play sees all of it.
  std::string room;
  for (int row = 0; row < 7; ++row) room += std::string(40, '.') + "\n";
  room += std::string(37, '.') + "###\nS" + std::string(36, '.') + "#G#\n" + std::string(40, '#') +
          "\n";
  Write(std::string("clone_limit = 40\n") + Stage(room.c_str()).substr(16));
  ASSERT_TRUE(RunUntil([] { return DumpedGrid().back().size() == 40; }, 5.0f)) << Banner();
  // Built, its par search just begun: the screen goes and comes back on the same room.
  EXPECT_EQ(MovesText(), "MOVES 0") << "no par yet";
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(Scenes::GameScene::NAME));
  ASSERT_TRUE(RunUntil([] { return DumpedGrid().back().size() == 40 && Playing(); }, 5.0f));
  // Back to the first version, then the same stage saved again.
  Write(Stage("S...G\n#####\n"));
  ASSERT_TRUE(RunUntil([] { return DumpedGrid().back() == "#####" && Playing(); }, 5.0f));
  const std::size_t states = TraceArgs("state").size();
  Write(Stage("S...G\n#####\n") + "# saved again\n");
  Run(1.5f);
  ASSERT_TRUE(RunUntil(Playing, 5.0f));
  EXPECT_GT(TraceArgs("state").size(), states) << "reloaded and played again";
  Run(1.0f);
  EXPECT_EQ(MovesText(), "MOVES 0 / PAR 4");
}

TEST_F(StageFileWatcherTest, AThousandReloadsHoldNoMoreThanOne) {
  Game::Stage::StageDataHolder holder;
  holder.StageDataList.resize(3);
  Scenes::StageCatalogue::Install(holder);
  const std::size_t installed = Scenes::StageCatalogue::HeldCount();
  Game::Stage::StageData edited;
  // The first reload also frees what earlier tests in this process left unused, so the count
  // is read after it.
  Scenes::StageCatalogue::Replace(2, edited);
  const std::size_t held = Scenes::StageCatalogue::HeldCount();
  EXPECT_LE(held, installed + 1);
  for (int reload = 1; reload < 1000; ++reload) {
    edited.CloneLimit = reload;
    Scenes::StageCatalogue::Replace(2, edited);
  }
  EXPECT_EQ(Scenes::StageCatalogue::HeldCount(), held);
  EXPECT_EQ(Scenes::StageCatalogue::Get(options)->GetStageData(2).CloneLimit, 999);
}

}  // namespace
}  // namespace StackstepTests
