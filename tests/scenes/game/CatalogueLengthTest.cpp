// The last stage is the catalogue's last: an author's 19th stage is played and its clear counts,
// while the built-in 18 keep stage 19 out of reach.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/save/SaveManager.h"
#include "engine/core/Objects.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageManager.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Save::SaveManager;
using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

// The start is in column 0 and the goal in column 2, so exactly two moves right clear this stage,
// with no clone allowed.
const std::string TWO_STEPS = InlineStage::WithClones(0, R"(
S.G
###
)");

class CatalogueLengthTest : public GameSceneFixture {
 protected:
  // Title has to be registered because the second test waits for the game screen to leave for it.
  CatalogueLengthTest() {
    Runtime().Scenes().RegisterScene("Title",
                                     [](Engine::World& world) { world.CreateObject("TitleRoot"); });
  }
  // Looks in the save manager's own list; the first test also reads the preference store, to see
  // that the clear was written there too.
  static bool ClearCounted(int stageId) {
    const auto& ids = SaveManager::I()->ClearStageIds();
    return std::find(ids.begin(), ids.end(), stageId) != ids.end();
  }
};

TEST_F(CatalogueLengthTest, The19thStageOfA19StageCatalogueIsPlayedAndItsClearCounts) {
  // Stage 19 of 19: the saved number equals the catalogue's length, the highest number still in
  // range.
  UseStage(ParseStage(TWO_STEPS), 19, 19);
  StartGame();
  EXPECT_EQ(Game::Stage::StageManager::CurrentStageId(), 19);
  EXPECT_EQ(GameStateHandler::FinalStageId(), 19);
  Move("right");
  Move("right");
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Cleared; }, 3.0f));
  EXPECT_TRUE(ClearCounted(19));
  EXPECT_NE(Engine::PreferenceStore::I().GetString("CLEAR_STAGE_IDS").find("19"),
            std::string::npos);
}

TEST_F(CatalogueLengthTest, BeyondTheBuiltIn18StagesTheGameScreenLeavesForTheTitle) {
  // Stage 19 of 18: one past the end. The scene is loaded directly because StartGame() would fail
  // the test when Play is never reached.
  UseStage(ParseStage(TWO_STEPS), 19, 18);
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately("Game"));
  EXPECT_TRUE(RunUntil([this] { return Runtime().Scenes().ActiveSceneName() == "Title"; }, 2.0f));
  EXPECT_EQ(GameStateHandler::FinalStageId(), 18);
  EXPECT_FALSE(ClearCounted(19));
}

}  // namespace
}  // namespace StackstepTests
