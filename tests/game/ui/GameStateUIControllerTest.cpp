#include "game/ui/GameStateUIController.h"

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Game::GameManager::GameStateHandler;
using Game::UI::GameStateUIController;

constexpr float STEP = 0.01f;

// The controller with stand-in canvases that are only named roots.
class GameStateUIControllerTest : public StackstepTests::ServiceFixture {
 protected:
  GameStateUIControllerTest() {
    static_cast<Engine::HeadlessPlatform&>(Runtime().GetPlatform()).SetFixedStep(STEP);
    Engine::Template hud{"Hud", [](Engine::SceneObject& root) {
                           auto& controller = root.AddComponent<GameStateUIController>();
                           // A template without a build function gives an object with a name and
                           // nothing else, which is all that Count needs.
                           controller.clearCanvasTemplate = {"ClearCanvas", nullptr};
                           controller.gameOverCanvasTemplate = {"GameOverCanvas", nullptr};
                         }};
    hudObject = &Engine::Instantiate(hud);
    GameStateHandler::OnPlay();
  }
  static int Count(const char* name) {
    int n = 0;
    // Looks at top-level objects alone, so a canvas opened as a child of the HUD would not be
    // counted. Objects about to be destroyed are left out.
    for (Engine::SceneObject* root : Engine::World::Current().Roots())
      if (root->Name() == name && !root->IsDestroyPending()) ++n;
    return n;
  }
  // The added half rounds to the nearest frame: 0.09 / 0.01 may come out just below 9 and would
  // otherwise be cut to 8.
  void Run(float seconds) { Runtime().RunFrames(static_cast<int>(seconds / STEP + 0.5f)); }

  Engine::SceneObject* hudObject = nullptr;
};

TEST_F(GameStateUIControllerTest, TheClearCanvasOpensAtTheTopLevel01sAfterTheStageIsCleared) {
  GameStateHandler::OnClear(0);
  GameStateHandler::OnCleared();
  // Nine frames, then two more, put the checks at 0.09 and 0.11 s, on either side of the delay.
  Run(0.09f);
  EXPECT_EQ(Count("ClearCanvas"), 0);
  Run(0.02f);
  EXPECT_EQ(Count("ClearCanvas"), 1);
}

// Only the cleared event opens a canvas, and the hub reports it once however many characters end
// their clear animation.
TEST_F(GameStateUIControllerTest, OneClearGivesExactlyOneCanvas) {
  GameStateHandler::OnClear(0);
  Run(0.2f);
  EXPECT_EQ(Count("ClearCanvas"), 0);
  GameStateHandler::OnCleared();
  GameStateHandler::OnCleared();
  Run(0.5f);
  EXPECT_EQ(Count("ClearCanvas"), 1);
  EXPECT_EQ(Count("GameOverCanvas"), 0);
}

TEST_F(GameStateUIControllerTest, EveryGameOverOpensItsOwnWindowAtOnce) {
  GameStateHandler::OnGameOver();
  EXPECT_EQ(Count("GameOverCanvas"), 1);
  GameStateHandler::OnGameOver();
  EXPECT_EQ(Count("GameOverCanvas"), 1) << "still in GameOver: nothing is published";
  // Leaving GameOver makes the next one a change of state, which is published again.
  GameStateHandler::OnPlay();
  GameStateHandler::OnGameOver();
  EXPECT_EQ(Count("GameOverCanvas"), 2);
  EXPECT_EQ(Count("ClearCanvas"), 0);
}

TEST_F(GameStateUIControllerTest, AScreenLeftWithinTheDelayGetsNoClearCanvas) {
  GameStateHandler::OnClear(0);
  GameStateHandler::OnCleared();
  // The canvas is still waiting for its delay here, and that wait must end with the controller.
  Engine::Destroy(*hudObject);
  Run(0.3f);
  EXPECT_EQ(Count("ClearCanvas"), 0);
}

}  // namespace
