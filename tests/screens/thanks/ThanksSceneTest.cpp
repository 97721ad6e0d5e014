// The ending: reached by the clear that first leaves every stage cleared, its total of moves and
// its way back to the title.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "game/stage/StageDataHolder.h"
#include "scenes/shared/StageCatalogue.h"
#include "screens/thanks/Confetti.h"
#include "screens/thanks/HopParade.h"
#include "screens/thanks/ThanksUIController.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Thanks::UI::ThanksUIController;

struct EndingCase {
  const char* name;
  // Cleared before the run; stage 2 of three is cleared in it.
  const char* clearedBefore;
  const char* nextScene;
};

class ThanksFlowTest : public MenuSceneFixture, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ThanksFlowTest, OnlyTheFirstClearOfTheLastUnclearedStageLeadsToTheEnding) {
  const EndingCase& c = GetParam();
  UseCatalogue(3, 2, c.clearedBefore);
  Open("Game");
  ASSERT_TRUE(RunUntil([] { return OnScreen("right"); }, 5.0f));
  Move("right");
  Move("right");
  ASSERT_TRUE(RunUntilScene(c.nextScene, 5.0f)) << "still on " << ActiveScene();
}

INSTANTIATE_TEST_SUITE_P(Progress, ThanksFlowTest,
                         ::testing::Values(EndingCase{"LastOneLeft", "3,1", "Thanks"},
                                           EndingCase{"AllClearedBefore", "1,2,3", "Select"},
                                           EndingCase{"OneStillLeft", "1", "Select"},
                                           EndingCase{"FirstClear", "", "Select"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThanksFlowTest, TheEndingTotalsTheBestCountsOfTheCatalogueAndLeadsBackToTheTitle) {
  UseCatalogue(3, 1, "1,2,3");
  // A count of a stage no longer in the catalogue does not add to the total.
  Engine::PreferenceStore::I().SetString("BEST_MOVES", "1:2,2:5,3:4,9:30");
  Open("Thanks");
  EXPECT_EQ(Engine::FindComponent<ThanksUIController>()->totalText->GetText(), "TOTAL 11 MOVES");
  // Every stage here has par 2: stage 1 was cleared at par (three stars), 2 and 3 beyond.
  const auto& thanks = *Engine::FindComponent<ThanksUIController>();
  EXPECT_EQ(thanks.parText->GetText(), "PAR 6 \u00b7 1 / 3 AT PAR");
  EXPECT_EQ(thanks.starsText->GetText(), "5 / 9");
  EXPECT_EQ(TraceArgs("bgm"), std::vector<std::string>{"title"});
  ASSERT_TRUE(OnScreen("title"));
  Press("title");
  ASSERT_TRUE(RunUntilScene("Title"));
}

// Two worlds, stages 1 and 2, then 3: the clear that completes a world leads to its own ending,
// which totals that world's best counts alone.
struct WorldEndingCase {
  const char* name;
  int stageId;
  const char* clearedBefore;
  const char* nextScene;
  const char* world;
  const char* total;
};

class WorldEndingTest : public MenuSceneFixture,
                        public ::testing::WithParamInterface<WorldEndingCase> {};

TEST_P(WorldEndingTest, EachWorldEndsOnceWithItsOwnTotals) {
  const WorldEndingCase& c = GetParam();
  Game::Stage::StageDataHolder holder;
  holder.StageDataList.assign(3, ParseStage(SMALL_STAGE));
  holder.WorldSizes = {2, 1};
  Scenes::StageCatalogue::Install(std::move(holder));
  Engine::PreferenceStore::I().SetInt("STAGE_ID", c.stageId);
  Engine::PreferenceStore::I().SetString("CLEAR_STAGE_IDS", c.clearedBefore);
  Engine::PreferenceStore::I().SetString("BEST_MOVES", "1:5,3:9");
  Open("Game");
  ASSERT_TRUE(RunUntil([] { return OnScreen("right"); }, 5.0f));
  Move("right");
  Move("right");
  ASSERT_TRUE(RunUntilScene(c.nextScene, 5.0f)) << "still on " << ActiveScene();
  if (std::string(c.nextScene) != "Thanks") return;
  const auto* thanks = Engine::FindComponent<ThanksUIController>();
  EXPECT_EQ(thanks->worldText->GetText(), c.world);
  EXPECT_EQ(thanks->totalText->GetText(), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldEndingTest,
    ::testing::Values(
        WorldEndingCase{"FirstWorld", 2, "1", "Thanks", "WORLD 1 CLEARED", "TOTAL 7 MOVES"},
        // The second world's ending does not wait for the first world's.
        WorldEndingCase{"SecondWorld", 3, "1,2", "Thanks", "WORLD 2 CLEARED", "TOTAL 2 MOVES"},
        WorldEndingCase{"SecondWorldFirst", 3, "", "Thanks", "WORLD 2 CLEARED", "TOTAL 2 MOVES"},
        WorldEndingCase{"FirstWorldNotYet", 2, "", "Select", "", ""},
        WorldEndingCase{"AgainAfterTheEnding", 3, "3", "Select", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The ending by keyboard and gamepad: its one button holds the focus, and every press key, or
// Escape, takes it.
class ThanksKeyTest
    : public MenuSceneFixture,
      public ::testing::WithParamInterface<std::pair<Engine::Key, Engine::GamepadButton>> {};

TEST_P(ThanksKeyTest, APressKeyOrEscapeLeadsBackToTheTitle) {
  UseCatalogue(3, 1, "1,2,3");
  Open("Thanks");
  Run(0.1f);
  const auto [key, pad] = GetParam();
  if (key != Engine::Key::Unknown) HitKey(key);
  if (pad != Engine::GamepadButton::Count) HitPad(pad);
  ASSERT_TRUE(RunUntilScene("Title"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ThanksKeyTest,
    ::testing::Values(std::pair{Engine::Key::Enter, Engine::GamepadButton::Count},
                      std::pair{Engine::Key::Space, Engine::GamepadButton::Count},
                      std::pair{Engine::Key::Escape, Engine::GamepadButton::Count},
                      std::pair{Engine::Key::Unknown, Engine::GamepadButton::South}));

// The skins' stacks hop one after the other, each leaving the ground and coming back to it, and
// the paper keeps falling.
TEST_F(ThanksFlowTest, TheCharactersHopInTurnUnderFallingConfetti) {
  UseCatalogue(3, 1, "1,2,3");
  Open("Thanks");
  const auto& parade = *Engine::FindComponent<Thanks::UI::HopParade>();
  const auto& confetti = *Engine::FindComponent<Thanks::UI::Confetti>();
  EXPECT_GT(confetti.Count(), 20u);
  std::vector<int> order;
  for (int frame = 0; frame < 240; ++frame) {
    Run(0.01f);
    const int hopping = parade.Hopping();
    if (hopping >= 0 && (order.empty() || order.back() != hopping)) order.push_back(hopping);
  }
  ASSERT_GE(order.size(), 4u);
  order.resize(4);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0})) << "left to right and round again";
}

TEST(ThanksCaptionTest, TheParLineSumsTheParsAndCountsTheStagesAtPar) {
  EXPECT_EQ(ThanksUIController::ParCaption({{1, 2}, {2, 9}, {3, 4}}, {2, 5, -1}),
            "PAR 7 \u00b7 1 / 3 AT PAR");
  EXPECT_EQ(ThanksUIController::ParCaption({}, {4, 4}), "PAR 8 \u00b7 0 / 2 AT PAR");
}

TEST(ThanksCaptionTest, TheTotalCountsOnlyCatalogueStagesAndAgreesInNumber) {
  EXPECT_EQ(ThanksUIController::TotalCaption({}, 18), "TOTAL 0 MOVES");
  EXPECT_EQ(ThanksUIController::TotalCaption({{1, 1}}, 18), "TOTAL 1 MOVE");
  EXPECT_EQ(ThanksUIController::TotalCaption({{1, 3}, {18, 19}, {19, 40}}, 18), "TOTAL 22 MOVES");
}

}  // namespace
}  // namespace StackstepTests
