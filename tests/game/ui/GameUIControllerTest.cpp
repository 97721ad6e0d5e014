/*
 * Checks the game screen's HUD against the game state: the stage caption, the buttons and pad that
 * show only during play, the retry effect with its music pause and reload, and the way to stage
 * select. Most tests start a stage with StartStage and then press a button or send a state event.
 * They read the result from the objects under the canvas, the played sounds and the recorded load
 * events. StartStage itself causes a load, so tests that count reloads clear the record first.
 */
#include "game/ui/GameUIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/audio/AudioManager.h"
#include "common/audio/BGMManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/game/player/PlayWorld.h"

namespace {

using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;
using Strings = std::vector<std::string>;

// A small level floor with the start and the goal in the middle row and solid ground beneath, so
// nothing falls while the HUD is tested.
const std::vector<std::string> FLOOR = {
    "......",
    "#S...G",
    "######",
};

class GameUIControllerTest : public StackstepTests::PlayWorld {
 protected:
  GameUIControllerTest() {
    loads = GameStateHandler::OnLoadEvent().Subscribe(
        [this](std::int32_t id) { loaded.push_back(id); });
  }
  std::string Caption() const { return FindText("StageNo"); }
  std::string FindText(const char* name) const {
    return Engine::World::Current()
        .FindObject("Canvas")
        ->FindChild(name)
        ->GetComponent<Engine::UiText>()
        ->GetText();
  }
  Engine::SceneObject& Overlay() const {
    return *Engine::World::Current().FindObject("Canvas")->FindChild("RetryScreen");
  }
  float RetryCaptionAlpha() const {
    return Engine::World::Current()
        .FindObject("Canvas")
        ->FindChild("RetryText")
        ->GetComponent<Engine::GroupFader>()
        ->Alpha;
  }
  // HudShown and HudHidden each need all three parts to agree, so neither is the opposite of the
  // other: with only the pad visible, both are false.
  bool HudShown() const {
    return retryButton->Object().ActiveSelf() && settingsButton->Object().ActiveSelf() &&
           padParent->ActiveSelf();
  }
  bool HudHidden() const {
    return !retryButton->Object().ActiveSelf() && !settingsButton->Object().ActiveSelf() &&
           !padParent->ActiveSelf();
  }
  static Engine::SoundSource& Music() {
    return *Common::Audio::AudioManager::I()->GetBGMManager()->Source();
  }

  std::vector<std::int32_t> loaded;
  // Declared after the list its callback fills, so it is destroyed first and can't write to a list
  // already gone.
  Engine::Subscription loads;
};

TEST_F(GameUIControllerTest, TheCaptionNamesTheStageOnEveryLoad) {
  StartStage(FLOOR, 1, 3);
  EXPECT_EQ(Caption(), "STAGE 3");
  GameStateHandler::OnLoad(12);
  EXPECT_EQ(Caption(), "STAGE 12");
  // The new load takes the stage out of play, and the HUD hides with it.
  EXPECT_TRUE(HudHidden());
}

TEST_F(GameUIControllerTest, TheHudIsHiddenUntilPlayAndPopsInFromSixTenths) {
  CreateServices();
  CreatePad();
  CreateHud();
  CreateStage(FLOOR, 1);
  EXPECT_TRUE(HudHidden());
  EXPECT_FALSE(Overlay().ActiveSelf());
  GameStateHandler::OnLoad(4);
  // The HUD is still hidden at 1.0 s, shown at 1.2 s and has reached full size by 1.4 s.
  Wait(1.0f);
  EXPECT_TRUE(HudHidden()) << "the stage is still appearing";
  Wait(0.2f);
  ASSERT_TRUE(HudShown());
  Wait(0.2f);
  EXPECT_FLOAT_EQ(retryButton->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(GameUIControllerTest, ARetryRunsItsTimelineAndReloadsTheSameStageOnce) {
  StartStage(FLOOR, 1, 5);
  ASSERT_EQ(GameStateHandler::Current(), GameState::Play);
  ASSERT_TRUE(Music().IsPlaying());
  loaded.clear();

  Press("retry");
  EXPECT_EQ(GameStateHandler::Current(), GameState::None);
  EXPECT_TRUE(HudHidden());
  EXPECT_TRUE(Overlay().ActiveSelf());
  EXPECT_FLOAT_EQ(RetryCaptionAlpha(), 1.0f);
  // The first two sounds belong to the button press; the last comes from the retry itself.
  EXPECT_EQ(Sounds(), (Strings{"buttonDown", "buttonUp", "retry"}));
  EXPECT_TRUE(Music().IsPaused());

  Wait(0.45f);  // the reload
  EXPECT_EQ(loaded, std::vector<std::int32_t>{5});
  EXPECT_EQ(Caption(), "STAGE 5");
  EXPECT_FLOAT_EQ(RetryCaptionAlpha(), 0.0f);
  EXPECT_FALSE(Overlay().ActiveSelf());
  EXPECT_TRUE(Music().IsPaused());

  Wait(0.3f);  // 0.75 s: the music is back, rising from silence
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_FALSE(Music().IsPaused());
  EXPECT_GT(Music().Volume(), 0.0f);
  // The fade has only just begun, so the volume must lie between silence and half of its final
  // value.
  EXPECT_LT(Music().Volume(), Common::Audio::BGMManager::DEFAULT_VOLUME * 0.5f);
  Wait(0.5f);  // 1.25 s: faded in over 0.5 s
  EXPECT_FLOAT_EQ(Music().Volume(), Common::Audio::BGMManager::DEFAULT_VOLUME);

  Wait(1.0f);
  EXPECT_EQ(GameStateHandler::Current(), GameState::Play);
  EXPECT_TRUE(HudShown());
  // More than two seconds after the press there is still a single load, so the timeline did not
  // run again.
  EXPECT_EQ(loaded, std::vector<std::int32_t>{5});
}

TEST_F(GameUIControllerTest, TwoQuickRetriesReloadOnce) {
  StartStage(FLOOR, 1);
  loaded.clear();
  // Calls the handler directly, so both retries come with no frame between them and without button
  // sounds. The first has already left Play, which makes the second one count for nothing.
  hud->OnRetryButton();
  hud->OnRetryButton();
  Wait(1.0f);
  // 4 is the stage that StartStage loads when no id is given.
  EXPECT_EQ(loaded, std::vector<std::int32_t>{4});
  EXPECT_EQ(Sounds(), Strings{"retry"});
}

struct OutsideCase {
  GameState entered;
  GameState after;  // a clear goes on to Cleared, a load to Initialize
};

// Each case enters a state other than Play and then asks for a retry, which must neither load, nor
// show the overlay, nor sound.
class RetryOutsidePlayTest : public GameUIControllerTest,
                             public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(RetryOutsidePlayTest, IsIgnoredWithoutFeedback) {
  StartStage(FLOOR, 1);
  switch (GetParam().entered) {
    case GameState::Settings:
      GameStateHandler::OnSettings();
      break;
    case GameState::Clear:
      GameStateHandler::OnClear(0);
      break;
    case GameState::GameOver:
      GameStateHandler::OnGameOver();
      break;
    // Takes the Loading case, which is entered by a real load; the record is cleared afterwards.
    default:
      GameStateHandler::OnLoad(4);
      break;
  }
  loaded.clear();
  ClearSounds();
  hud->OnRetryButton();
  // An accepted retry has reloaded by 0.45 s, so after 0.6 s an empty record means it was refused.
  // The states that move on by themselves have also done so.
  Wait(0.6f);
  EXPECT_EQ(GameStateHandler::Current(), GetParam().after);
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(Overlay().ActiveSelf());
  // Other sounds may still come from the state entered, so only the retry sound is ruled out.
  for (const std::string& sound : Sounds()) EXPECT_NE(sound, "retry");
}

INSTANTIATE_TEST_SUITE_P(States, RetryOutsidePlayTest,
                         ::testing::Values(OutsideCase{GameState::Settings, GameState::Settings},
                                           OutsideCase{GameState::Clear, GameState::Cleared},
                                           OutsideCase{GameState::GameOver, GameState::GameOver},
                                           OutsideCase{GameState::Loading, GameState::Initialize}));

TEST_F(GameUIControllerTest, SettingsHidesTheHudAndTheNextPlayBringsItBack) {
  StartStage(FLOOR, 1);
  Press("settings");
  EXPECT_EQ(GameStateHandler::Current(), GameState::Settings);
  EXPECT_TRUE(HudHidden());
  GameStateHandler::OnPlay();
  EXPECT_TRUE(HudShown());
  // Read without running a frame, so this is the size from which the pop starts.
  EXPECT_FLOAT_EQ(settingsButton->GetTransform().LocalScale().x, 0.6f);
}

TEST_F(GameUIControllerTest, TheSelectButtonLeavesForStageSelectEvenDuringTheRetryEffect) {
  Runtime().Scenes().RegisterScene("Select",
                                   [](Engine::World& world) { world.CreateObject("SelectRoot"); });
  StartStage(FLOOR, 1);
  hud->OnRetryButton();
  // The retry has just hidden the HUD, yet this button must still work. The wait of 0.3 s ends
  // before the retry's reload is due.
  Press("select");
  Wait(0.3f);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Select");
}

}  // namespace
