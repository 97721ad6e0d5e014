// The move count on the game screen, the best count it saves and the clear screen's par mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save/SaveManager.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/ui/ClearCanvasController.h"
#include "game/ui/GameUIController.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

// Par 3: three steps right.
constexpr const char* WALK_STAGE = R"(clone_limit = 1
camera_offset = [0, 0]
camera_size_offset = 0
map = """
S..G
####
"""
)";

struct ClearCase {
  const char* name;
  // The best count stored before the run, or empty.
  const char* storedBest;
  std::vector<const char*> presses;
  const char* shownMoves;
  bool parMark;
  const char* savedBest;
};

class GameSceneMovesTest : public GameSceneFixture,
                           public ::testing::WithParamInterface<ClearCase> {
 protected:
  static std::string MovesText() {
    return Engine::FindComponent<Game::UI::GameUIController>()->moveText->GetText();
  }
};

TEST_P(GameSceneMovesTest, TheClearShowsItsMovesWithAParMarkAndSavesOnlyABetterCount) {
  const ClearCase& c = GetParam();
  if (*c.storedBest) Engine::PreferenceStore::I().SetString("BEST_MOVES", c.storedBest);
  UseStage(ParseStage(WALK_STAGE), 4);
  StartGame();
  EXPECT_EQ(MovesText(), "MOVES 0");
  int taken = 0;
  for (const char* action : c.presses) {
    if (std::string(action) == "undo") {
      Press("undo");
      Run(0.2f);
      --taken;
    } else {
      Move(action);
      ++taken;
    }
    EXPECT_EQ(MovesText(), "MOVES " + std::to_string(taken)) << "after " << action;
  }
  ASSERT_TRUE(RunUntil([] { return Engine::FindComponent<Game::UI::ClearCanvasController>(); }));
  const auto& canvas = *Engine::FindComponent<Game::UI::ClearCanvasController>();
  EXPECT_EQ(canvas.movesText->GetText(), c.shownMoves);
  EXPECT_EQ(canvas.parMark->ActiveSelf(), c.parMark);
  EXPECT_EQ(Engine::PreferenceStore::I().GetString("BEST_MOVES"), c.savedBest);
  EXPECT_EQ(TraceArgs("store").size(), 1u) << "the clear reaches the disk in one write";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GameSceneMovesTest,
    ::testing::Values(ClearCase{"AtPar", "", {"right", "right", "right"}, "3 moves", true, "4:3"},
                      ClearCase{"WithADetour",
                                "",
                                {"right", "left", "right", "right", "right"},
                                "5 moves",
                                false,
                                "4:5"},
                      ClearCase{"UndoTakesAMoveBack",
                                "",
                                {"right", "left", "undo", "right", "right"},
                                "3 moves",
                                true,
                                "4:3"},
                      ClearCase{"BetterThanTheStoredBest",
                                "2:7,4:9",
                                {"right", "right", "right"},
                                "3 moves",
                                true,
                                "2:7,4:3"},
                      ClearCase{"WorseThanTheStoredBest",
                                "4:3",
                                {"right", "left", "right", "right", "right"},
                                "5 moves",
                                false,
                                "4:3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace StackstepTests
