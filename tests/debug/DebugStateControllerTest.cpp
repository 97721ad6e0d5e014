// The debug panel's two actions: a clear with the typed score and a game over, both through the
// hub; a score that is not a 32-bit whole number requests nothing.
#include "debug/ui/DebugStateController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/UiTextInput.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Debugs::UI::DebugStateController;
using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

class DebugStateControllerTest : public ServiceFixture {
 protected:
  // The subscriptions come after the first frame and before OnPlay, so `events` starts empty and
  // each test begins in the Play state.
  DebugStateControllerTest() {
    Engine::SceneObject& panel = Engine::CreateObject("DebugPanel");
    // Standard content, so the field can hold any text the parse has to judge.
    input = &panel.CreateChild("ScoreInput").AddComponent<Engine::UiTextInput>();
    controller = &panel.AddComponent<DebugStateController>();
    // The controller reads the score through this pointer, which is set by hand because no screen
    // builder runs here.
    controller->scoreInput = input;
    Step();
    subscriptions.push_back(GameStateHandler::OnClearEvent().Subscribe(
        [this](std::int32_t score) { events.push_back("clear " + std::to_string(score)); }));
    subscriptions.push_back(GameStateHandler::OnGameOverEvent().Subscribe(
        [this](Engine::Unit) { events.push_back("gameOver"); }));
    GameStateHandler::OnPlay();
  }

  Engine::UiTextInput* input = nullptr;
  DebugStateController* controller = nullptr;
  std::vector<std::string> events;
  // Declared after `events`, so the handlers' subscriptions are destroyed before the vector they
  // write to.
  std::vector<Engine::Subscription> subscriptions;
};

struct ScoreCase {
  const char* text;
  // Empty means that the text must be refused: no event, and the state stays Play.
  std::optional<std::int32_t> score;
};

class ScoreTextTest : public DebugStateControllerTest,
                      public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTextTest, AWholeNumberClearsWithItAnythingElseChangesNothing) {
  const ScoreCase& c = GetParam();
  // SetText puts the text in directly, without typing, so that even "12a" reaches the controller's
  // own parse.
  input->SetText(c.text);
  controller->OnClearButton();
  if (c.score) {
    EXPECT_EQ(events, std::vector<std::string>{"clear " + std::to_string(*c.score)});
    EXPECT_EQ(GameStateHandler::Current(), GameState::Clear);
  } else {
    EXPECT_TRUE(events.empty()) << '"' << c.text << '"';
    // The state is checked as well as the events, since a refused score must not move the hub
    // silently.
    EXPECT_EQ(GameStateHandler::Current(), GameState::Play);
  }
}

// The limits are tried from both sides: 2147483647 passes and 2147483648 is refused, and likewise
// at the negative end. Blanks around a number and one leading sign are accepted, while blanks
// inside, a second sign, a fraction or a hex prefix are not. The lowest value is written as a
// subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoreTextTest,
    ::testing::Values(ScoreCase{"0", 0}, ScoreCase{"42", 42}, ScoreCase{"-7", -7},
                      ScoreCase{"+15", 15}, ScoreCase{"  12\t", 12}, ScoreCase{"007", 7},
                      ScoreCase{"2147483647", 2147483647},
                      ScoreCase{"-2147483648", -2147483647 - 1}, ScoreCase{"", std::nullopt},
                      ScoreCase{"   ", std::nullopt}, ScoreCase{"2147483648", std::nullopt},
                      ScoreCase{"-2147483649", std::nullopt}, ScoreCase{"12a", std::nullopt},
                      ScoreCase{"1 2", std::nullopt}, ScoreCase{"+-3", std::nullopt},
                      ScoreCase{"--3", std::nullopt}, ScoreCase{"+", std::nullopt},
                      ScoreCase{"1.5", std::nullopt}, ScoreCase{"0x10", std::nullopt}));

// A repeated clear or game over is dropped, but a game over after a clear still goes through, so
// four button calls give two events and end in GameOver.
TEST_F(DebugStateControllerTest, AClearOrGameOverAlreadyInPlacePublishesNothingMore) {
  input->SetText("3");
  controller->OnClearButton();
  controller->OnClearButton();
  controller->OnGameOverButton();
  controller->OnGameOverButton();
  EXPECT_EQ(events, (std::vector<std::string>{"clear 3", "gameOver"}));
  EXPECT_EQ(GameStateHandler::Current(), GameState::GameOver);
}

TEST_F(DebugStateControllerTest, AHubClearSavesNothing) {
  input->SetText("0");
  controller->OnClearButton();
  // Proves that the clear took place; without it the checks for a missing save would pass even if
  // the button did nothing.
  EXPECT_EQ(events, std::vector<std::string>{"clear 0"});
  // Gives a save that came some frames later the time to show up before its absence is checked.
  Step(3);
  EXPECT_TRUE(TraceArgs("store").empty());
  EXPECT_EQ(StoreFileText().find("CLEAR_STAGE_IDS"), std::string::npos);
}

}  // namespace
}  // namespace StackstepTests
