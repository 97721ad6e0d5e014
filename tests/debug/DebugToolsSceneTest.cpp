// The debug tools on the real game screen: the panel stays hidden until F3, its buttons reach the
// hub through the pointer path, and the bracket keys step through the stages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "debug/ui/DebugStateController.h"
#include "engine/core/Objects.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiTextInput.h"
#include "game/flow/GameStateHandler.h"
#include "scenes/DebugTools.h"
#include "tests/scenes/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Engine::Key;
using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;
using Scenes::DebugTools;

// The smallest stage these tests need: one row with S and G over a floor. The limit and camera
// values are plain, since nothing here depends on them.
constexpr const char* SMALL_STAGE = R"(clone_limit = 1
camera_offset = [0, 0]
camera_size_offset = 0
map = """
S..G
####
"""
)";

// Runs the tools inside the started game. Tests queue keys and text, the input hook hands them
// over in the next frame, and the hub's answers collect in `events`.
class DebugToolsSceneTest : public GameSceneFixture {
 protected:
  DebugToolsSceneTest() {
    Runtime().AddInputHook([this](Engine::InputState& input, float) {
      for (Key key : keysToPress) input.PressKey(key);
      // Each key pressed in this frame is noted for release; the set keeps a key queued twice from
      // being released twice.
      for (Key key : keysToPress) keysToRelease.insert(key);
      keysToPress.clear();
      input.AppendText(textToType);
      textToType.clear();
    });
    // Releasing at the end of the same frame makes a tap last one frame. Without it the key would
    // stay down and a second Tap of it would not be a new press.
    Runtime().AddFrameEndHook([this] {
      for (Key key : keysToRelease) Runtime().Input().ReleaseKey(key);
      keysToRelease.clear();
    });
    // The game runs as stage 4, the number from which the bracket test counts its steps.
    UseStage(ParseStage(SMALL_STAGE), 4);
    StartGame();
    // Subscribed after StartGame, so events published while the game starts stay out of `events`.
    subscriptions.push_back(GameStateHandler::OnClearEvent().Subscribe(
        [this](std::int32_t score) { events.push_back("clear " + std::to_string(score)); }));
    subscriptions.push_back(GameStateHandler::OnGameOverEvent().Subscribe(
        [this](Engine::Unit) { events.push_back("gameOver"); }));
    subscriptions.push_back(GameStateHandler::OnLoadEvent().Subscribe(
        [this](std::int32_t id) { events.push_back("load " + std::to_string(id)); }));
  }

  // The key is down in the first of these frames only; the others let its effects play out.
  void Tap(Key key, int frames = 3) {
    keysToPress.push_back(key);
    Runtime().RunFrames(frames);
  }
  void Type(const std::string& text) {
    textToType = text;
    Runtime().RunFrames(2);
  }
  // The panel counts as shown when a lookup finds its controller, so this relies on the lookup
  // giving null while the panel is hidden.
  static bool PanelShown() {
    return Engine::FindComponent<Debugs::UI::DebugStateController>() != nullptr;
  }

  std::vector<Key> keysToPress;
  std::set<Key> keysToRelease;
  std::string textToType;
  std::vector<std::string> events;
  std::vector<Engine::Subscription> subscriptions;
};

TEST_F(DebugToolsSceneTest, ThePanelIsHiddenUntilF3AndF3HidesItAgain) {
  EXPECT_FALSE(PanelShown());
  // While the panel is hidden its clear action must find no button to press; the event list at the
  // end confirms that nothing got through.
  EXPECT_FALSE(Engine::InputBindings::Press(DebugTools::CLEAR_ACTION)) << "not on screen";
  Tap(Key::F3);
  EXPECT_TRUE(PanelShown());
  Tap(Key::F3);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(GameStateHandler::Current(), GameState::Play);
}

TEST_F(DebugToolsSceneTest, TheClearButtonClearsWithTheScoreTypedIntoTheField) {
  Tap(Key::F3);
  auto* field = Engine::FindComponent<Engine::UiTextInput>();
  ASSERT_NE(field, nullptr);
  // Emptied first, so the text checked below is what was typed and nothing else; the field needs
  // the focus before typing.
  field->SetText("");
  field->Focus();
  // The trailing x is dropped by the field itself while the minus sign stays, so the controller
  // gets "-25" and the clear carries -25.
  Type("-25x");
  EXPECT_EQ(field->Text(), "-25") << "the field takes whole numbers only";
  Press(DebugTools::CLEAR_ACTION);
  EXPECT_EQ(events, std::vector<std::string>{"clear -25"});
  EXPECT_EQ(GameStateHandler::Current(), GameState::Clear);
}

TEST_F(DebugToolsSceneTest, TheGameOverButtonEndsTheStageInAGameOver) {
  Tap(Key::F3);
  Press(DebugTools::GAME_OVER_ACTION);
  // Only the first event is compared, so whatever the running game publishes after the game over
  // does not matter here.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "gameOver");
}

TEST_F(DebugToolsSceneTest, TheBracketKeysLoadTheNextAndThePreviousStage) {
  Tap(Key::RightBracket);
  EXPECT_EQ(events, std::vector<std::string>{"load 5"});
  // Waits until the newly loaded stage is in Play before going back. The two left taps then follow
  // without such a wait: 5 to 4, then 4 to 3.
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }));
  Tap(Key::LeftBracket);
  Tap(Key::LeftBracket);
  EXPECT_EQ(events, (std::vector<std::string>{"load 5", "load 4", "load 3"}));
}

}  // namespace
}  // namespace StackstepTests
