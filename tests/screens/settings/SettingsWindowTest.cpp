// The settings window on the real game screen: it opens over the paused stage, hides the pad,
// cycles the skins and leads to stage select; closing it resumes play a tenth of a second later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save/SaveManager.h"
#include "engine/core/Objects.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/UiImage.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinManager.h"
#include "screens/settings/SettingCanvasController.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Save::SaveManager;
using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

// The tests here start with the window closed and open it by the on-screen button's action, as a
// tap would.
class SettingsWindowTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    UseStage(SmallStage());
    StartGame();
  }

  // Looks the controller up anew on each call, so no pointer outlives a scene. It must not be used
  // once the game scene is gone: the lookup then gives null, which is followed unchecked.
  static Settings::SettingCanvasController& Controller() {
    return *Engine::FindComponent<Settings::SettingCanvasController>();
  }
  static Engine::SceneObject& Window() { return *Controller().settingsWindow; }
  // Gives the current skin's name only if the window shows that skin's very own picture, compared
  // by pointer. One comparison thus checks the skin in use and the image together, and the text
  // for a mismatch equals no skin's name.
  static std::string Thumbnail() {
    const Engine::Sprite* shown = Controller().skinImage->GetSprite();
    const auto* skin = Game::Player::Skin::SkinManager::CurrentSkinData().Value();
    return shown && skin && shown == skin->Thumbnail ? skin->Name : "(not the current skin)";
  }
  // An action resolves to an object only while something on the screen answers to it, so this also
  // tells whether a press could reach it.
  static bool OnScreen(const char* action) {
    return Engine::InputBindings::Resolve(action) != nullptr;
  }
};

TEST_F(SettingsWindowTest, TheSettingsButtonOpensTheWindowOverThePausedStageAndHidesThePad) {
  EXPECT_FALSE(Window().ActiveSelf());
  EXPECT_FALSE(OnScreen("close"));
  EXPECT_FALSE(OnScreen("skin"));

  Press("settings");
  EXPECT_EQ(GameStateHandler::Current(), GameState::Settings);
  EXPECT_TRUE(Window().ActiveSelf());
  EXPECT_TRUE(Controller().IsShow());
  EXPECT_FALSE(Engine::FindComponent<Game::Input::InputListener>()->buttonParentObj->ActiveSelf())
      << "the pad stays hidden under the window";
  EXPECT_FALSE(OnScreen("left"));
  EXPECT_FALSE(OnScreen("settings"));
  for (const char* action : {"close", "skin", "select", "volume"})
    EXPECT_TRUE(OnScreen(action)) << action;
}

TEST_F(SettingsWindowTest, ClosingHidesTheWindowAtOnceAndResumesPlayATenthOfASecondLater) {
  Press("settings");
  // Notes the time of every entry into play, so the test can check both the moment and that it
  // happens once.
  std::vector<double> plays;
  auto subscription =
      GameStateHandler::OnPlayEvent().Subscribe([&](Engine::Unit) { plays.push_back(Now()); });

  // This only sets off the press. RunUntil then advances to where the window is hidden, so the
  // closing time is taken right there and not some frames later.
  ASSERT_TRUE(Engine::InputBindings::Press("close"));
  ASSERT_TRUE(RunUntil([] { return !Window().ActiveSelf(); }, 0.5f));
  const double closedAt = Now();
  EXPECT_FALSE(Controller().IsShow());
  // For the length of the delay the window is already gone but the game is still in its settings
  // state.
  EXPECT_EQ(GameStateHandler::Current(), GameState::Settings);

  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }, 1.0f));
  // Has to end the test when it fails, since the next line reads the first entry of the list.
  ASSERT_EQ(plays.size(), 1u);
  // Events fall on whole frames, so both times can be slightly off; one and a half frames of
  // tolerance allow for that.
  EXPECT_NEAR(plays.front() - closedAt, Settings::SettingCanvasController::RESUME_DELAY,
              1.5 * STEP);

  Run(0.2f);
  EXPECT_TRUE(OnScreen("left")) << "the pad is back";
  Move("right");
  EXPECT_EQ(Bottom(3), (std::vector<std::string>{"....", ".O..", "####"}));
}

TEST_F(SettingsWindowTest, AStageReloadRightAfterClosingEntersPlayOnlyOnceTheStageHasItsOwner) {
  Press("settings");
  ASSERT_TRUE(Engine::InputBindings::Press("close"));
  ASSERT_TRUE(RunUntil([] { return !Window().ActiveSelf(); }, 0.5f));
  // What the stage keys do: the reload is under way when the window's resume comes due.
  GameStateHandler::OnPrevStage();
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }, 5.0f));
  const double playAt = Now();
  Move("right");
  // The message is built only when the check fails, so front is never called on an empty list. A
  // move made before the stage was ready would show up here or as a wrong board below.
  EXPECT_TRUE(TraceArgs("error").empty()) << TraceArgs("error").front();
  EXPECT_EQ(Bottom(3), (std::vector<std::string>{"....", ".O..", "####"}))
      << "Play came " << playAt << " s in";
}

TEST_F(SettingsWindowTest, EachPressOfTheSkinButtonStepsToTheNextSkinWithOnePressSound) {
  Press("settings");
  TakeSounds(true);
  EXPECT_EQ(Thumbnail(), "Blob");
  // With -1 as the fallback, a missing entry can't be mistaken for skin 0.
  EXPECT_EQ(SaveManager::I()->Get(SaveManager::SaveKeyInt::SKIN_ID, -1), 0);

  struct Step {
    const char* name;
    int id;
  };
  // The ids go 0, 1, 2 and back to 0, so the third press tests the way round. The sounds are taken
  // in each round, which limits every check to its own press.
  for (const Step& step : {Step{"Cat", 1}, Step{"Robot", 2}, Step{"Blob", 0}}) {
    Press("skin");
    EXPECT_EQ(Thumbnail(), step.name);
    EXPECT_EQ(SaveManager::I()->Get(SaveManager::SaveKeyInt::SKIN_ID, -1), step.id);
    EXPECT_EQ(TakeSounds(true), (std::vector<std::string>{"buttonDown"})) << step.name;
  }
}

TEST_F(SettingsWindowTest, ASkinChangeReachesTheDiskSoonAndClosingTheWindowAtOnce) {
  Press("settings");
  Press("skin");
  // The new skin is in use at once, but the file is written only after a quiet spell, so right
  // after the press it must not hold the entry yet.
  EXPECT_EQ(StoreFileText().find("SKIN_ID"), std::string::npos);
  Run(SaveManager::SAVE_DEBOUNCE + 2 * STEP);
  EXPECT_NE(StoreFileText().find("SKIN_ID = 1\n"), std::string::npos) << StoreFileText();

  // The file is read as soon as the window is hidden, with no wait for the delayed write in
  // between. The line break in the searched text ends the number, so 2 can't match the start of a
  // longer one.
  Press("skin");
  ASSERT_TRUE(Engine::InputBindings::Press("close"));
  ASSERT_TRUE(RunUntil([] { return !Window().ActiveSelf(); }, 0.5f));
  EXPECT_NE(StoreFileText().find("SKIN_ID = 2\n"), std::string::npos) << StoreFileText();
}

TEST_F(SettingsWindowTest, TheSkinChangesOnThePressNotOnTheRelease) {
  Press("settings");
  Engine::SceneObject* skinButton = Engine::InputBindings::Resolve("skin");
  ASSERT_NE(skinButton, nullptr);
  // The press is sent without running to its end, because after a full press and release the test
  // couldn't tell which of the two changed the skin.
  ASSERT_TRUE(Engine::InputBindings::Press("skin"));
  Runtime().RunFrames(1);  // the pointer-down frame; the release comes in the next one
  EXPECT_EQ(Thumbnail(), "Cat");
}

TEST_F(SettingsWindowTest, TheWindowsButtonsDoNothingWhileItIsClosed) {
  // The handler is called directly, as a closed window's button can't be pressed by its action.
  // Half a second gives a wrongly started scene change time to show.
  Controller().OnStageSelectButton();
  Run(0.5f);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Game");
  EXPECT_TRUE(TraceArgs("error").empty());
  EXPECT_EQ(Game::Player::Skin::SkinManager::CurrentSkinData().Value()->Id, 0);
}

TEST_F(SettingsWindowTest, TheStageSelectButtonLeavesOnceAndTheWindowStaysUntilTheScreenChanges) {
  Runtime().Scenes().RegisterScene("Select",
                                   [](Engine::World& world) { world.CreateObject("SelectRoot"); });
  Press("settings");
  ASSERT_TRUE(Engine::InputBindings::Press("select"));
  // Being shown and being active are separate here: the controller counts as closed from the press
  // on, while the window object stays active until the scene changes.
  ASSERT_TRUE(RunUntil([] { return !Controller().IsShow(); }, 0.5f));
  EXPECT_TRUE(Window().ActiveSelf());
  // A second press in the same opening is ignored: no second load is started.
  Controller().OnStageSelectButton();
  ASSERT_TRUE(RunUntil([&] { return Runtime().Scenes().ActiveSceneName() == "Select"; }, 1.0f));
  Runtime().RunFrames(2);
  // The controller goes away with the game scene, so it is looked up directly here, where null is
  // the expected answer.
  EXPECT_EQ(Engine::FindComponent<Settings::SettingCanvasController>(), nullptr);
  EXPECT_TRUE(TraceArgs("error").empty());
}

}  // namespace
}  // namespace StackstepTests
