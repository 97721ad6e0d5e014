/*
 * Checks the game over window from its opening to the reload of the stage. The fixture enters play
 * on stage 6 and records the time of each load and retry event, and Open reports the game over and
 * creates the window. Frames have a fixed length, so the recorded times can be compared with the
 * timeline: caption faded out and retry at 0.6 s, the window gone right after, the load at 1.0 s.
 */
#include "game/ui/GameOverCanvasController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;
using Game::UI::GameOverCanvasController;

constexpr float STEP = 0.01f;

class GameOverCanvasControllerTest : public StackstepTests::ServiceFixture {
 protected:
  GameOverCanvasControllerTest() {
    static_cast<Engine::HeadlessPlatform&>(Runtime().GetPlatform()).SetFixedStep(STEP);
    loads = GameStateHandler::OnLoadEvent().Subscribe([this](std::int32_t id) {
      loaded.push_back({id, Runtime().Time()});
    });
    retries = GameStateHandler::OnRetryEvent().Subscribe(
        [this](Engine::Unit) { retriedAt.push_back(Runtime().Time()); });
    // A retry loads the stage that was loaded last, so one has to be set. Its own load event is
    // then dropped from the record.
    GameStateHandler::OnLoad(6);
    GameStateHandler::OnPlay();
    loaded.clear();
  }
  Engine::SceneObject& Open() {
    Engine::Template window{"GameOverCanvas", [](Engine::SceneObject& root) {
                              // Faded out by an earlier window: the new one shows it again.
                              auto& text = root.AddComponent<Engine::UiText>("GAME OVER");
                              text.SetAlpha(0.0f);
                              root.AddComponent<GameOverCanvasController>().gameOverText = &text;
                            }};
    // The state must be GameOver before the window starts, as it is when the game opens one.
    GameStateHandler::OnGameOver();
    Engine::SceneObject& object = Engine::Instantiate(window);
    openedAt = Runtime().Time();
    return object;
  }
  void RunTo(double seconds) {
    while (Runtime().Time() - openedAt < seconds - STEP / 2) Step();
  }

  struct Load {
    std::int32_t id;
    double at;
  };
  std::vector<Load> loaded;
  std::vector<double> retriedAt;
  double openedAt = 0.0;
  // Members are destroyed in reverse order, so the subscriptions end before the lists that their
  // callbacks write to.
  Engine::Subscription loads;
  Engine::Subscription retries;
};

TEST_F(GameOverCanvasControllerTest, TheCaptionFadesOutOver06sThenTheStageIsRetried) {
  Engine::SceneObject& window = Open();
  auto& text = *window.GetComponent<Engine::UiText>();
  EXPECT_EQ(text.GetAlpha(), 1.0f);
  RunTo(0.3);
  EXPECT_GT(text.GetAlpha(), 0.0f);
  EXPECT_LT(text.GetAlpha(), 1.0f);
  EXPECT_EQ(GameStateHandler::Current(), GameState::GameOver);
  EXPECT_TRUE(retriedAt.empty());

  RunTo(0.61);
  ASSERT_EQ(retriedAt.size(), 1u);
  // The event can only fall on a frame, so one and a half steps, 0.015 s, are allowed either way.
  EXPECT_NEAR(retriedAt[0] - openedAt, 0.6, STEP * 1.5);
  // The retry leaves the state at None until the load arrives 0.4 s later.
  EXPECT_EQ(GameStateHandler::Current(), GameState::None);

  RunTo(1.02);
  // By now the window has destroyed itself, so the load must not depend on it.
  ASSERT_EQ(loaded.size(), 1u) << "the same stage, 1.0 s after the window appeared";
  EXPECT_EQ(loaded[0].id, 6);
  EXPECT_NEAR(loaded[0].at - openedAt, 1.0, STEP * 1.5);
}

TEST_F(GameOverCanvasControllerTest, TheWindowDestroysItselfRightAfterTheRetry) {
  Open();
  RunTo(0.59);
  EXPECT_NE(Engine::World::Current().FindObject("GameOverCanvas"), nullptr);
  RunTo(0.63);
  EXPECT_EQ(Engine::World::Current().FindObject("GameOverCanvas"), nullptr);
  // Long enough for a second retry to show up if the fade could end twice.
  RunTo(2.0);
  EXPECT_EQ(retriedAt.size(), 1u);
}

}  // namespace
