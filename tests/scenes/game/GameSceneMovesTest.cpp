// The move count against par on the game screen, the best count and stars it saves and the clear
// screen's stars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save/SaveManager.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/ui/ClearCanvasController.h"
#include "game/ui/GameUIController.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;
using Game::UI::ClearCanvasController;

// Par 3: three steps right.
const std::string WALK_STAGE = InlineStage::WithClones(1, R"(
S..G
####
)");

struct ClearCase {
  const char* name;
  // The best count stored before the run, or empty.
  const char* storedBest;
  std::vector<const char*> presses;
  const char* shownMoves;
  int stars;
  const char* savedBest;
  const char* savedStars;
};

class GameSceneMovesTest : public GameSceneFixture,
                           public ::testing::WithParamInterface<ClearCase> {
 protected:
  static std::string MovesText() {
    return Engine::FindComponent<Game::UI::GameUIController>()->moveText->GetText();
  }
};

TEST_P(GameSceneMovesTest, TheClearShowsItsMovesAndStarsAndSavesOnlyABetterCount) {
  const ClearCase& c = GetParam();
  if (*c.storedBest) Engine::PreferenceStore::I().SetString("BEST_MOVES", c.storedBest);
  Engine::PreferenceStore::I().SetString("BEST_STARS", "2:1");
  UseStage(ParseStage(WALK_STAGE), 4);
  StartGame();
  EXPECT_EQ(MovesText(), "MOVES 0 / PAR 3");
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
    EXPECT_EQ(MovesText(), "MOVES " + std::to_string(taken) + " / PAR 3") << "after " << action;
  }
  ASSERT_TRUE(RunUntil([] { return Engine::FindComponent<Game::UI::ClearCanvasController>(); }));
  const auto& canvas = *Engine::FindComponent<Game::UI::ClearCanvasController>();
  EXPECT_EQ(canvas.movesText->GetText(), c.shownMoves);
  for (int i = 0; i < 3; ++i) {
    const bool lit = canvas.stars[static_cast<std::size_t>(i)]->GetColor().b ==
                     ClearCanvasController::LIT_STAR.b;
    EXPECT_EQ(lit, i < c.stars) << "star " << i;
  }
  EXPECT_EQ(Engine::PreferenceStore::I().GetString("BEST_MOVES"), c.savedBest);
  EXPECT_EQ(Engine::PreferenceStore::I().GetString("BEST_STARS"), c.savedStars);
  const std::string moves = std::to_string(taken);
  EXPECT_EQ(TraceArgs("clear"),
            std::vector<std::string>{"moves " + moves + " par 3 stars " + std::to_string(c.stars)});
  EXPECT_EQ(TraceArgs("store").size(), 1u) << "the clear reaches the disk in one write";
}

INSTANTIATE_TEST_SUITE_P(Runs, GameSceneMovesTest,
                         ::testing::Values(ClearCase{"AtPar",
                                                     "",
                                                     {"right", "right", "right"},
                                                     "3 moves \u00b7 par 3 \u00b7 best 3",
                                                     3,
                                                     "4:3",
                                                     "2:1,4:3"},
                                           // ceil(1.5 x 3) = 5 moves still earn two stars.
                                           ClearCase{"NearPar",
                                                     "",
                                                     {"right", "left", "right", "right", "right"},
                                                     "5 moves \u00b7 par 3 \u00b7 best 5",
                                                     2,
                                                     "4:5",
                                                     "2:1,4:2"},
                                           ClearCase{"FarOverPar",
                                                     "",
                                                     {"right", "left", "right", "left", "right",
                                                      "right", "right"},
                                                     "7 moves \u00b7 par 3 \u00b7 best 7",
                                                     1,
                                                     "4:7",
                                                     "2:1,4:1"},
                                           ClearCase{"UndoTakesAMoveBack",
                                                     "",
                                                     {"right", "left", "undo", "right", "right"},
                                                     "3 moves \u00b7 par 3 \u00b7 best 3",
                                                     3,
                                                     "4:3",
                                                     "2:1,4:3"},
                                           ClearCase{"BetterThanTheStoredBest",
                                                     "2:7,4:9",
                                                     {"right", "right", "right"},
                                                     "3 moves \u00b7 par 3 \u00b7 best 3",
                                                     3,
                                                     "2:7,4:3",
                                                     "2:1,4:3"},
                                           ClearCase{"WorseThanTheStoredBest",
                                                     "4:3",
                                                     {"right", "left", "right", "right", "right"},
                                                     "5 moves \u00b7 par 3 \u00b7 best 3",
                                                     2,
                                                     "4:3",
                                                     "2:1,4:2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace StackstepTests
