// The debug tools as the game screen's builder lays them out: the panel stays hidden until F3,
// its buttons reach the hub through the pointer path with the typed score, and the bracket keys
// step through the stages.
#include "scenes/game/DebugTools.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "debug/ui/DebugStateController.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Objects.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiTextInput.h"
#include "game/game_manager/GameStateHandler.h"
#include "scenes/shared/ServiceObjects.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Engine::Key;
using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;
using Scenes::DebugTools;

// Builds the service objects and the debug tools as a scene, then drives them by queued keys,
// typed text and button actions while `events` records what the hub publishes.
class DebugToolsTest : public ServiceFixture {
 protected:
  // The sprites are left as they were found: other suites load them once for the process.
  static void SetUpTestSuite() { loadedHere = LoadRenderAssetsIfMissing(); }
  // Passes on whether this suite did the loading, so that sprites another suite had loaded stay in
  // place.
  static void TearDownTestSuite() { ReleaseRenderAssets(loadedHere); }

  DebugToolsTest() {
    // The button controller keeps state outside the fixture, so it is reset here and again in the
    // destructor; otherwise one test could affect the next.
    Common::ButtonController::ResetForTests();
    // Gives each effect name a short constant clip at level 0 before the service objects are made,
    // so no sound files are needed.
    for (const char* name : Scenes::ServiceObjects::EFFECT_NAMES)
      Engine::ClipLibrary::Add(Engine::SoundClip::Constant(name, 0.0f, 0.1f));
    // Releases run before presses, and a key pressed in this frame is queued for release in the
    // next, so a tap is held for exactly one frame. Queued text is delivered once and then
    // emptied.
    Runtime().AddInputHook([this](Engine::InputState& input, float) {
      for (Key key : keysToRelease) input.ReleaseKey(key);
      keysToRelease.clear();
      for (Key key : keysToPress) input.PressKey(key);
      keysToRelease.insert(keysToPress.begin(), keysToPress.end());
      keysToPress.clear();
      input.AppendText(textToType);
      textToType.clear();
    });
    Engine::World& world = Engine::World::Current();
    world.BeginBuild();
    Scenes::ServiceObjects::Ensure();
    DebugTools::Build(world);
    world.EndBuild();
    Step();
    // Subscribed after the build and its first frame, so events published during set-up are not
    // recorded.
    subscriptions.push_back(GameStateHandler::OnClearEvent().Subscribe(
        [this](std::int32_t score) { events.push_back("clear " + std::to_string(score)); }));
    subscriptions.push_back(GameStateHandler::OnGameOverEvent().Subscribe(
        [this](Engine::Unit) { events.push_back("gameOver"); }));
    subscriptions.push_back(GameStateHandler::OnLoadEvent().Subscribe(
        [this](std::int32_t id) { events.push_back("load " + std::to_string(id)); }));
    GameStateHandler::OnPlay();
  }
  ~DebugToolsTest() override { Common::ButtonController::ResetForTests(); }

  void Tap(Key key) {
    keysToPress.push_back(key);
    // The first frame presses the key, the second releases it and the third is quiet, so tapping
    // the same key again counts as a new press.
    Step(3);
  }
  // The text goes to the input as a whole, not to a field, so the caller must focus the field
  // first.
  void Type(const std::string& text) {
    textToType = text;
    Step(2);
  }
  void Press(const char* action) {
    // A failed ASSERT leaves only this helper; the calling test runs on to its own checks.
    ASSERT_TRUE(Engine::InputBindings::Press(action)) << "no '" << action << "' button on screen";
    Step(3);
  }
  // The lookup passes over a hidden panel, so finding no controller means that the panel is not
  // shown.
  static bool PanelShown() {
    return Engine::FindComponent<Debugs::UI::DebugStateController>() != nullptr;
  }

  // Static because the suite's set-up and tear-down run without a fixture object.
  static inline bool loadedHere = false;
  std::vector<Key> keysToPress;
  std::set<Key> keysToRelease;
  std::string textToType;
  std::vector<std::string> events;
  std::vector<Engine::Subscription> subscriptions;
};

TEST_F(DebugToolsTest, ThePanelIsHiddenUntilF3AndF3HidesItAgain) {
  EXPECT_FALSE(PanelShown());
  // A hidden button must also be out of reach of the pointer path, so the press has to report
  // failure.
  EXPECT_FALSE(Engine::InputBindings::Press(DebugTools::CLEAR_ACTION)) << "not on screen";
  Tap(Key::F3);
  EXPECT_TRUE(PanelShown());
  EXPECT_NE(Engine::InputBindings::Resolve(DebugTools::CLEAR_ACTION), nullptr);
  Tap(Key::F3);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(GameStateHandler::Current(), GameState::Play);
}

TEST_F(DebugToolsTest, TheClearButtonClearsWithTheScoreTypedIntoTheField) {
  Tap(Key::F3);
  auto* field = Engine::FindComponent<Engine::UiTextInput>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Text(), "0") << "ready for a plain clear";
  // Empties the starting "0" so that it does not mix with the typed text; the focus then directs
  // the typing here.
  field->SetText("");
  field->Focus();
  // The "x" is dropped as it is typed, leaving "-25", which is the score the clear must carry.
  Type("-25x");
  EXPECT_EQ(field->Text(), "-25") << "the field takes whole numbers only";
  Press(DebugTools::CLEAR_ACTION);
  EXPECT_EQ(events, std::vector<std::string>{"clear -25"});
  EXPECT_EQ(GameStateHandler::Current(), GameState::Clear);
}

TEST_F(DebugToolsTest, TheGameOverButtonEndsTheStageInAGameOver) {
  Tap(Key::F3);
  Press(DebugTools::GAME_OVER_ACTION);
  EXPECT_EQ(events, std::vector<std::string>{"gameOver"});
  EXPECT_EQ(GameStateHandler::Current(), GameState::GameOver);
}

TEST_F(DebugToolsTest, TheBracketKeysLoadTheNextAndThePreviousStage) {
  // Starts from stage 4 and drops that load from the record. The taps then go 4 to 5, back to 4,
  // and on to 3.
  GameStateHandler::OnLoad(4);
  events.clear();
  Tap(Key::RightBracket);
  Tap(Key::LeftBracket);
  Tap(Key::LeftBracket);
  EXPECT_EQ(events, (std::vector<std::string>{"load 5", "load 4", "load 3"}));
}

}  // namespace
}  // namespace StackstepTests
