// The HUD as the game scene lays it out: the caption, and the stage-select button with and
// without a "Select" scene to go to.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageManager.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

// Only Caption() is added; the tests use the small four-column stage, whose start is in column 0.
class GameSceneHudTest : public GameSceneFixture {
 protected:
  // Finds the text by object name in the running scene, so it needs StartGame() first.
  static std::string Caption() {
    Engine::SceneObject* caption =
        Engine::World::Current().FindObject("GameCanvas")->FindChild("StageNoText");
    return caption->GetComponent<Engine::UiText>()->GetText();
  }
};

TEST_F(GameSceneHudTest, TheCaptionNamesTheStage) {
  UseStage(SmallStage(), 7);
  StartGame();
  EXPECT_EQ(Caption(), "STAGE 7");
}

TEST_F(GameSceneHudTest, WithoutASelectSceneTheSelectButtonLogsAnErrorAndPlayGoesOn) {
  UseStage(SmallStage());
  StartGame();
  // Select is not registered here. Ten frames give the press time to fail and log its error.
  Press("select", 10);
  const auto errors = TraceArgs("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("Select"), std::string::npos) << errors.front();
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Game");
  EXPECT_EQ(GameStateHandler::Current(), GameState::Play);
  // A completed move proves that the failed change of scene did not leave the game blocked: the
  // owner goes from column 0 to column 1.
  Move("right");
  EXPECT_EQ(Bottom(2), (std::vector<std::string>{".O..", "####"}));
}

TEST_F(GameSceneHudTest, TheSelectButtonLeavesForTheSelectScene) {
  // Registered before the game starts, so the button has somewhere to go.
  Runtime().Scenes().RegisterScene("Select",
                                   [](Engine::World& world) { world.CreateObject("SelectRoot"); });
  UseStage(SmallStage());
  StartGame();
  Press("select");
  ASSERT_TRUE(RunUntil([&] { return Runtime().Scenes().ActiveSceneName() == "Select"; }, 1.0f));
  // Two more frames let the old scene's objects go before they are looked for.
  Runtime().RunFrames(2);
  // The stage manager belongs to the game scene and must go with it, while the save and audio
  // managers are expected to outlive the change.
  EXPECT_EQ(Engine::FindComponent<Game::Stage::StageManager>(), nullptr);
  EXPECT_NE(Engine::World::Current().FindObject("SaveManager"), nullptr) << "services survive";
  EXPECT_NE(Engine::World::Current().FindObject("AudioManager"), nullptr);
}

}  // namespace
}  // namespace StackstepTests
