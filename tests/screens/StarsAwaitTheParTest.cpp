// A cleared stage whose par takes the search a few frames: the stage select and the ending show
// what the saved best says until the par is known, never stars or a par sum on a guess, and the
// game screen's caption gains the par when it is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "game/ui/GameUIController.h"
#include "screens/select/StageButtonController.h"
#include "screens/select/StageButtonManager.h"
#include "screens/thanks/ThanksUIController.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

// A long open room with ten clones and the switch: par 59 (a walk), found after a few thousand
// situations, more than a first slice holds.
Game::Stage::StageData LongRoom(int clones) {
  std::string map;
  for (int row = 0; row < 10; ++row) map += std::string(60, '.') + "\n";
  map += "S" + std::string(58, '.') + "G\n" + std::string(60, '#') + "\n";
  Game::Stage::StageData room = InlineStage::FromMap(map, clones);
  room.SwitchButton = true;
  return room;
}

struct Case {
  const char* scene;
  // What the screen shows of the stage's stars and of its par.
  std::function<std::string()> shown;
  const char* meanwhile;
  const char* known;
};

std::string SelectShown() {
  const auto& manager = *Engine::FindComponent<Select::StageButtonManager>();
  return std::to_string(manager.StageButtons().at(0)->Stars()) + " | " +
         manager.totalText->GetText();
}

std::string GameShown() {
  return Engine::FindComponent<Game::UI::GameUIController>()->moveText->GetText();
}

std::string ThanksShown() {
  const auto& thanks = *Engine::FindComponent<Thanks::UI::ThanksUIController>();
  return thanks.starsText->GetText() + " | " + thanks.parText->GetText();
}

class StarsAwaitTheParTest : public MenuSceneFixture {};

TEST_F(StarsAwaitTheParTest, OnTheSelectTheEndingAndTheCaption) {
  const Case CASES[] = {
      // Cleared once in 59 moves, saved before stars were kept: one star until 59 is par.
      {"Select", SelectShown, "1 | 1 / 3", "3 | 3 / 3"},
      {"Thanks", ThanksShown, "1 / 3 | ", "3 / 3 | PAR 59 \u00b7 1 / 1 AT PAR"},
      {"Game", GameShown, "MOVES 0", "MOVES 0 / PAR 59"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.scene);
    // Each screen asks for a stage of its own content: the par is not known yet.
    const std::string scene = c.scene;
    UseStage(LongRoom(scene == "Select" ? 10 : scene == "Thanks" ? 11 : 12), 1, 1);
    Engine::PreferenceStore::I().SetString("CLEAR_STAGE_IDS", "1");
    Engine::PreferenceStore::I().SetString("BEST_MOVES", "1:59");
    Open(c.scene);
    EXPECT_EQ(c.shown(), c.meanwhile);
    EXPECT_TRUE(RunUntil([&] { return c.shown() == c.known; }, 2.0f)) << c.shown();
  }
}

}  // namespace
}  // namespace StackstepTests
