// The end of a stage on the real game screen: the clear canvas and its way back to stage select,
// and the game-over window that retries the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/save/SaveManager.h"
#include "engine/core/Objects.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerManager.h"
#include "game/stage/GameSession.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;
using Strings = std::vector<std::string>;

// Two steps right reach the goal.
const std::string TWO_STEPS = InlineStage::WithClones(1, R"(
.....
S.G..
#####
)");

// The goal hangs over a bottomless hole left of the start.
const std::string HOLE_STAGE = InlineStage::WithClones(1, R"(
G...
.S..
.###
)");

// Shared by the clear and game-over tests and, through ClearWayOnTest, by the parameterised ones.
// Select is not registered by default, since one test needs it to be absent.
class GameSceneClearTest : public GameSceneFixture {
 protected:
  void RegisterSelect() {
    Runtime().Scenes().RegisterScene(
        "Select", [](Engine::World& world) { world.CreateObject("SelectRoot"); });
  }
  // Objects already marked for destruction are not counted, so a canvas on its way out does not
  // look like a second one.
  static int Roots(const char* name) {
    int n = 0;
    for (Engine::SceneObject* root : Engine::World::Current().Roots())
      if (root->Name() == name && !root->IsDestroyPending()) ++n;
    return n;
  }
  static bool Is(GameState state) { return GameStateHandler::Current() == state; }
  /// Plays the stage to its clear and runs until the clear canvas is there; returns the seconds
  /// from the cleared report to the canvas.
  double ClearAndWaitForCanvas() {
    // Stage 5 of the default 18, so there is a next stage; the Next and Replay cases rely on this
    // number.
    UseStage(ParseStage(TWO_STEPS), 5);
    StartGame();
    Move("right");
    Move("right");
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. After a failure the helper therefore carries on and still returns a time.
    EXPECT_TRUE(RunUntil([] { return Is(GameState::Cleared); }, 3.0f));
    const double cleared = Now();
    EXPECT_TRUE(RunUntil([] { return Roots("ClearCanvas") > 0; }, 1.0f));
    openedAt = Now();
    return openedAt - cleared;
  }

  // Game time at which the canvas was first seen; the tests measure the idle return and the button
  // presses from here.
  double openedAt = 0.0;
};

TEST_F(GameSceneClearTest, AClearOpensOneCanvasThatLeavesForStageSelect14sLater) {
  RegisterSelect();
  // The canvas is due 0.1 s after Cleared. Time moves in steps of 0.01 s, so the tolerance of one
  // and a half frames is 0.015 s.
  EXPECT_NEAR(ClearAndWaitForCanvas(), 0.1, STEP * 1.5);
  // Drops the sounds of play and of the clear itself, so that the later check sees only those of
  // the canvas.
  TakeSounds();
  bool seenTwo = false;
  // The result is not checked here: if Select never comes, the wait runs for its default 5 s and
  // the 1.4 s check below fails.
  RunUntil([&] {
    seenTwo = seenTwo || Roots("ClearCanvas") > 1;
    return Runtime().Scenes().ActiveSceneName() == "Select";
  });
  EXPECT_FALSE(seenTwo);
  EXPECT_NEAR(Now() - openedAt, 1.4, 0.05);
  EXPECT_EQ(TakeSounds(), (Strings{"appearClear", "twinkle"}));
  EXPECT_EQ(Roots("ClearCanvas"), 0) << "the canvas goes with the game screen";
}

TEST_F(GameSceneClearTest, WithoutAStageSelectSceneTheCanvasStaysAndTheErrorIsLogged) {
  ClearAndWaitForCanvas();
  // Two seconds go past the 1.4 s idle return, so the attempt to leave has been made and has
  // failed by now.
  Run(2.0f);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Game");
  EXPECT_EQ(Roots("ClearCanvas"), 1);
  const Strings errors = TraceArgs("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("Select"), std::string::npos) << errors.front();
}

TEST_F(GameSceneClearTest, AGameOverWindowFadesThenRetriesTheStageAndGoesAway) {
  UseStage(ParseStage(TWO_STEPS), 5);
  StartGame();
  Move("right");
  // The game over is reported directly, after one step, so that the owner is away from its start
  // cell when the retry begins.
  GameStateHandler::OnGameOver();
  ASSERT_EQ(Roots("GameOverCanvas"), 1);
  Engine::SceneObject* retry =
      Engine::World::Current().FindObject("GameCanvas")->FindChild("RetryButton");
  EXPECT_TRUE(retry->ActiveSelf()) << "a game over leaves the HUD as it is";

  // No button is pressed: the window starts the retry by itself, and the state passes through None
  // before Play returns.
  ASSERT_TRUE(RunUntil([] { return Is(GameState::None); }, 1.0f));
  Runtime().RunFrames(1);
  EXPECT_EQ(Roots("GameOverCanvas"), 0);
  ASSERT_TRUE(RunUntil([] { return Is(GameState::Play); }, 3.0f));
  // The owner had moved to column 1; seeing it in column 0 shows that the stage was rebuilt, not
  // just resumed.
  EXPECT_EQ(Bottom(2), (Strings{"O....", "#####"})) << "the stage starts over";
  EXPECT_EQ(Roots("GameOverCanvas"), 0);
}

TEST_F(GameSceneClearTest, AStageClearsWhileTheOwnerFallsOutAndTheCloneTakesOver) {
  UseStage(ParseStage(HOLE_STAGE), 6);
  StartGame();
  Press("clone");
  TakeSounds();
  const double start = Now();
  // A single frame and not Move(): Move() would run to the end of the whole move and pass over the
  // moment of the clear.
  Press("left", 1);
  // The owner drops out of the lower row first; handing over to the clone refreshes the pad
  // and tests for a clear while the clone still stands in the goal cell, before its own fall.
  ASSERT_TRUE(RunUntil([] { return Is(GameState::Clear); }, 1.0f));
  EXPECT_NEAR(Now() - start, 0.24, 0.03);
  EXPECT_EQ(TakeSounds(), (Strings{"move", "switch", "goal", "clear", "switch", "gravity"}));
  EXPECT_EQ(Common::Save::SaveManager::I()->ClearStageIds(), std::vector<std::int32_t>{6});
  EXPECT_EQ(TraceArgs("store").size(), 1u);
  // The clone button is off because the one clone this stage allows has been used.
  EXPECT_EQ(PadEnabled(), "LR-S") << "refreshed while the clone had taken over";

  Run(0.3f);
  // Six rows for a stage of three: the grid also holds rows above the stage's own, which are the
  // last three.
  EXPECT_EQ(Grid(), (Strings{"....", "....", "....", "....", "....", ".###"}))
      << "both fell out after the clear";
  EXPECT_FALSE(Game::Player::Owner::OwnerManager::IsAnyPlayer());
  EXPECT_EQ(PadEnabled(), "----") << "refreshed again when the fall had ended";
  EXPECT_TRUE(Is(GameState::Clear));
  EXPECT_EQ(TraceArgs("store").size(), 1u) << "the end of the move found no clear to save again";
}

TEST_F(GameSceneClearTest, AClearWhoseCharactersAllFallOutStillReachesTheCanvasAndStageSelect) {
  RegisterSelect();
  UseStage(ParseStage(HOLE_STAGE), 6);
  StartGame();
  Press("clone");
  const double start = Now();
  Press("left", 1);
  // Clear and then Cleared are awaited in turn, so the test sees the clear begin before both
  // characters are gone.
  ASSERT_TRUE(RunUntil([] { return Is(GameState::Clear); }, 1.0f));
  // Neither character lives to the end of its clear animation: the last one to go ends the clear.
  ASSERT_TRUE(RunUntil([] { return Is(GameState::Cleared); }, 1.0f));
  EXPECT_FALSE(Game::Player::Owner::OwnerManager::IsAnyPlayer());
  EXPECT_EQ(Grid(), (Strings{"....", "....", "....", "....", "....", ".###"}));
  EXPECT_NEAR(Now() - start, 0.64, 0.05) << "when the second character is gone";
  // Empties the list so that only the canvas's two sounds are left for the check at the end.
  TakeSounds();
  ASSERT_TRUE(RunUntil([] { return Roots("ClearCanvas") > 0; }, 1.0f));
  bool seenTwo = false;
  ASSERT_TRUE(RunUntil([&] {
    seenTwo = seenTwo || Roots("ClearCanvas") > 1;
    return Runtime().Scenes().ActiveSceneName() == "Select";
  }));
  EXPECT_FALSE(seenTwo);
  EXPECT_EQ(TakeSounds(), (Strings{"appearClear", "twinkle"}));
  const Strings states = TraceArgs("state");
  // Both characters fall out during the clear, yet Cleared must be reported once; a second report
  // could open a second canvas, which seenTwo watches for.
  EXPECT_EQ(std::count(states.begin(), states.end(), "Cleared"), 1);
  EXPECT_EQ(TraceArgs("store").size(), 1u) << "the clear is saved once";
}

TEST_F(GameSceneClearTest, SettingsCannotOpenWhileTheWinningMovePlaysOut) {
  RegisterSelect();
  UseStage(ParseStage(TWO_STEPS), 5);
  StartGame();
  Move("right");
  // One frame only, so the second and winning step has started but not ended when the keys are
  // hit.
  Press("right", 1);
  ASSERT_TRUE(Is(GameState::Play)) << "the winning move is still playing out";
  // Button sounds are taken as well, otherwise the buttonDown of the moves would be counted below
  // as that of the settings button.
  TakeSounds(true);
  // The keyboard and the gamepad way into the settings are both tried during the same move.
  HitKey(Engine::Key::Escape);
  HitPad(Engine::GamepadButton::Start);
  const Strings sounds = TakeSounds(true);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "buttonDown"), 0)
      << "the dropped press makes no sound";
  ASSERT_TRUE(RunUntil([] { return Roots("ClearCanvas") > 0; }, 3.0f));
  const Strings states = TraceArgs("state");
  EXPECT_EQ(std::count(states.begin(), states.end(), "Settings"), 0);
  EXPECT_FALSE(Engine::World::Current()
                   .FindObject("SettingsCanvas")
                   ->FindChild("SettingsWindow")
                   ->ActiveSelf());
}

// The ways on from the clear screen, each taken at once, long before the idle return.
struct WayOnCase {
  const char* name;
  // A `press` action, or empty for the Enter key on the focused button.
  const char* action;
  // The scene expected to be active after the press, and still active once the idle return would
  // have been due.
  const char* scene;
  // The stage the game screen plays next (0: not the game screen).
  int stageId;
};

class ClearWayOnTest : public GameSceneClearTest,
                       public ::testing::WithParamInterface<WayOnCase> {};

TEST_P(ClearWayOnTest, AButtonOfTheClearScreenLeadsOnAtOnce) {
  const WayOnCase& c = GetParam();
  RegisterSelect();
  ClearAndWaitForCanvas();
  // The press comes 0.2 s after the canvas and may take 0.5 s more, which keeps the change of
  // screen under the 1.0 s limit and well before the idle return at 1.4 s.
  Run(0.2f);
  if (*c.action)
    Press(c.action);
  else
    HitKey(Engine::Key::Enter);
  // The scene's name is not enough: for Next and Replay it is Game before and after. The canvas
  // being gone is what shows that the screen was really left.
  ASSERT_TRUE(RunUntil(
      [&] { return Runtime().Scenes().ActiveSceneName() == c.scene && Roots("ClearCanvas") == 0; },
      0.5f))
      << "still " << Runtime().Scenes().ActiveSceneName() << " " << Now() - openedAt;
  EXPECT_LT(Now() - openedAt, 1.0) << "long before the idle return";
  if (c.stageId > 0) {
    ASSERT_TRUE(RunUntil([] { return Is(GameState::Play); }, 5.0f));
    EXPECT_EQ(Game::Stage::GameSession::Current()->CurrentStageId, c.stageId);
  }
  // Runs past the 1.4 s mark, so an idle return still pending from the old canvas would show up as
  // a second change of scene.
  Run(1.5f);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), c.scene) << "one change of screen only";
}

// Played from stage 5: Next leads to 6 and Replay to 5 again. Enter gives the same result as Next,
// which shows that Next holds the focus.
INSTANTIATE_TEST_SUITE_P(Buttons, ClearWayOnTest,
                         ::testing::Values(WayOnCase{"Next", "next", "Game", 6},
                                           WayOnCase{"EnterPressesNext", "", "Game", 6},
                                           WayOnCase{"Replay", "replay", "Game", 5},
                                           WayOnCase{"Stages", "stages", "Select", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneClearTest, NextAfterTheLastStageGoesToTheStageSelect) {
  RegisterSelect();
  UseStage(ParseStage(TWO_STEPS), 18);
  // With 1 and 2 saved, clearing 18 makes three clears of 18. The catalogue is not complete, so
  // Next leads to the stage select and not to the ending.
  Engine::PreferenceStore::I().SetString("CLEAR_STAGE_IDS", "1,2");
  StartGame();
  Move("right");
  Move("right");
  ASSERT_TRUE(RunUntil([] { return Roots("ClearCanvas") > 0; }, 3.0f));
  Run(0.2f);
  Press("next");
  ASSERT_TRUE(RunUntil([this] { return Runtime().Scenes().ActiveSceneName() == "Select"; }, 0.5f));
}

TEST_F(GameSceneClearTest, NextAfterTheClearThatCompletesEveryStageGoesToTheEnding) {
  Runtime().Scenes().RegisterScene("Thanks",
                                   [](Engine::World& world) { world.CreateObject("ThanksRoot"); });
  // Three stages with 1 and 3 already cleared: playing 2 completes the set, so Next goes to the
  // ending although a stage 3 follows.
  UseStage(ParseStage(TWO_STEPS), 2, 3);
  Engine::PreferenceStore::I().SetString("CLEAR_STAGE_IDS", "1,3");
  StartGame();
  Move("right");
  Move("right");
  ASSERT_TRUE(RunUntil([] { return Roots("ClearCanvas") > 0; }, 3.0f));
  Run(0.2f);
  Press("next");
  ASSERT_TRUE(RunUntil([this] { return Runtime().Scenes().ActiveSceneName() == "Thanks"; }, 0.5f));
}

}  // namespace
}  // namespace StackstepTests
