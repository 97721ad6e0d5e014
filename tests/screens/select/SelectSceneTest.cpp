// The stage-select screen as the game builds it: one numbered button per catalogue stage, laid
// out on the grid, cleared marks from the store, the choice of a stage and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/audio/AudioManager.h"
#include "common/audio/BGMManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "scenes/select/SelectScene.h"
#include "scenes/shared/StageCatalogue.h"
#include "screens/select/GridLayouter.h"
#include "screens/select/StageButtonController.h"
#include "screens/select/StageButtonManager.h"
#include "screens/select/StageCursor.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Save::SaveManager;
using Select::StageButtonController;

// The helpers look the scene up again at every call and don't check for null, so the select screen
// must be open before they are used; only SavedStageId reads the store instead.
class SelectSceneTest : public MenuSceneFixture {
 protected:
  // Keeps the manager's order, which the tests index: in a catalogue of one world, Buttons()[0] is
  // stage 1.
  static std::vector<StageButtonController*> Buttons() {
    std::vector<StageButtonController*> out;
    for (const auto& button : Engine::FindComponent<Select::StageButtonManager>()->StageButtons())
      out.push_back(button.Get());
    return out;
  }
  static std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    for (StageButtonController* button : Buttons()) out.push_back(button->stageText->GetText());
    return out;
  }
  /// The stage ids whose button shows the cleared mark.
  static std::vector<int> Marked() {
    // Collected in button order, whatever the order in the store: a stored "3,1" comes out as {1,
    // 3}.
    std::vector<int> out;
    for (StageButtonController* button : Buttons())
      if (button->clearObject->ActiveSelf()) out.push_back(button->StageId());
    return out;
  }
  static Engine::SceneObject& View() {
    return *Engine::World::Current().FindObject("SelectCanvas")->FindChild("StageView");
  }
  static Engine::UiRect ViewRect() {
    return View().GetComponent<Engine::RectTransform>()->LayoutRect();
  }
  // Gives 0 when no stage is stored.
  static int SavedStageId() { return SaveManager::I()->Get(SaveManager::SaveKeyInt::STAGE_ID, 0); }
};

// A last row that isn't full is left out of `rows`: 18 stages make 4 full rows and two more
// buttons, so the value is 4.
struct GridCase {
  int stages;
  int rows;  // full rows: the grid's height counts only those
};

class SelectGridTest : public SelectSceneTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(SelectGridTest, OneNumberedButtonPerStageSitsInItsGridCell) {
  const GridCase c = GetParam();
  // The catalogue goes in before the scene opens, because the scene makes its buttons from it.
  UseCatalogue(c.stages);
  Open("Select");
  Runtime().RunFrames(1);

  std::vector<std::string> expected;
  for (int id = 1; id <= c.stages; ++id) expected.push_back(std::to_string(id));
  EXPECT_EQ(Numbers(), expected);

  // Four 200-unit cells in 250-unit slots across the 1000-unit grid, rows downwards.
  const float slot = Scenes::SelectScene::GRID_MIN_CELL + Scenes::SelectScene::GRID_SPACING;
  const std::vector<StageButtonController*> buttons = Buttons();
  // Stage 6 has i = 5: column 5 % 4 = 1 and row 5 / 4 = 1, so its centre lies at (1.5 * 250, -1.5
  // * 250) = (375, -375). The row must be divided as integers before the cast, or the buttons of
  // one row would be expected at different heights.
  for (int i = 0; i < c.stages; ++i) {
    SCOPED_TRACE("stage " + std::to_string(i + 1));
    auto* rect =
        buttons[static_cast<std::size_t>(i)]->Object().GetComponent<Engine::RectTransform>();
    const Engine::Vector2 position = rect->AnchoredPosition();
    EXPECT_FLOAT_EQ(position.x, (static_cast<float>(i % 4) + 0.5f) * slot);
    EXPECT_FLOAT_EQ(position.y, -(static_cast<float>(i / 4) + 0.5f) * slot);
    EXPECT_FLOAT_EQ(rect->RectWidth(), Scenes::SelectScene::GRID_MIN_CELL);
    EXPECT_FLOAT_EQ(rect->RectHeight(), Scenes::SelectScene::GRID_MIN_CELL);
  }
  auto* grid = Engine::FindComponent<Select::UI::GridLayouter>();
  EXPECT_EQ(grid->CellCol(), 4);
  // One stage gives 0 full rows and so the bottom padding alone; 5 stages give the same height as
  // 4, the padding plus 250.
  EXPECT_FLOAT_EQ(grid->GetTransform().Object().GetComponent<Engine::RectTransform>()->RectHeight(),
                  Scenes::SelectScene::GRID_PADDING_BOTTOM + slot * static_cast<float>(c.rows));
}

// The counts lie around the row boundary: less than a row, exactly one, one button over, several
// rows with a remainder, and six rows with none.
INSTANTIATE_TEST_SUITE_P(Catalogues, SelectGridTest,
                         ::testing::Values(GridCase{1, 0}, GridCase{4, 1}, GridCase{5, 1},
                                           GridCase{18, 4}, GridCase{24, 6}),
                         [](const auto& info) {
                           // GoogleTest wants a distinct name of letters, digits and underscores
                           // for each case, here "18Stages", so no two cases may have the same
                           // stage count.
                           return std::to_string(info.param.stages) + "Stages";
                         });

TEST_F(SelectSceneTest, EveryButtonIsOnScreenAndAllEighteenFitAboveTheGround) {
  UseCatalogue(18);
  Open("Select");
  Runtime().RunFrames(1);
  for (int id = 1; id <= 18; ++id) EXPECT_TRUE(OnScreen("stage " + std::to_string(id))) << id;
  EXPECT_FALSE(OnScreen("stage 19"));
  EXPECT_TRUE(OnScreen("back"));
  // In layout rectangles y grows downwards, unlike the anchored positions above, so Max().y is the
  // bottom edge. The last button is in the lowest row, so if it fits, the rows above don't run
  // past the bottom either.
  EXPECT_LE(Buttons().back()->Object().GetComponent<Engine::RectTransform>()->LayoutRect().Max().y,
            ViewRect().Max().y);
}

TEST_F(SelectSceneTest, ALongerCatalogueScrollsDownToItsLastRow) {
  // Thirty stages take eight rows of 250 units, the last with two buttons.
  UseCatalogue(30);
  Open("Select");
  Runtime().RunFrames(1);
  auto* last = Buttons().back()->Object().GetComponent<Engine::RectTransform>();
  EXPECT_GT(last->LayoutRect().Max().y, ViewRect().Max().y) << "the last row starts out of view";
  // Far more than the roughly 2000 units of content, so the scroll has to stop at its end by
  // itself. The two checks after it catch a stop too early and a run past the last row.
  View().GetComponent<Engine::ScrollArea>()->ScrollBy({0.0f, -5000.0f});
  EXPECT_LE(last->LayoutRect().Max().y, ViewRect().Max().y);
  EXPECT_GE(last->LayoutRect().y, ViewRect().y);
}

// `stored` is the comma-separated list as the store keeps it; `marked` is what the buttons should
// show, in button order.
struct ClearCase {
  const char* name;
  const char* stored;
  std::vector<int> marked;
};

class SelectClearMarkTest : public SelectSceneTest,
                            public ::testing::WithParamInterface<ClearCase> {};

TEST_P(SelectClearMarkTest, TheClearedMarksAreTheStoredClearedStages) {
  // The arguments are the number of stages, the stage id already stored and the list of cleared
  // stages.
  UseCatalogue(6, 1, GetParam().stored);
  Open("Select");
  EXPECT_EQ(Marked(), GetParam().marked);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // A stage can be chosen whether it is cleared or not.
  for (StageButtonController* button : Buttons()) EXPECT_TRUE(button->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SelectClearMarkTest,
    ::testing::Values(ClearCase{"None", "", {}}, ClearCase{"InClearingOrder", "3,1", {1, 3}},
                      ClearCase{"TheLast", "6", {6}},
                      // Ids without a button are simply not shown; duplicates mark once.
                      ClearCase{"UnknownIdsAndADuplicate", "2,40,0,-1,2", {2}},
                      ClearCase{"All", "1,2,3,4,5,6", {1, 2, 3, 4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// Par 2 for every stage here. Stars come from BEST_STARS, from a best count saved before stars
// were kept (2 moves: three stars, 3: two, 4: one) and at least one for any cleared stage.
TEST_F(SelectSceneTest, EachClearedStageShowsItsStarsAndTheCaptionTheirTotal) {
  UseCatalogue(6, 1, "1,2,3,4,5");
  // Stage 1 has 2 stars here, but its best of 2 moves is worth 3, and the higher one counts. Stage
  // 6 has 3 stars stored and still shows none, since it isn't in the cleared list.
  Engine::PreferenceStore::I().SetString("BEST_STARS", "1:2,2:1,6:3");
  Engine::PreferenceStore::I().SetString("BEST_MOVES", "1:2,3:3,4:4");
  Open("Select");
  std::vector<int> stars;
  for (StageButtonController* button : Buttons()) stars.push_back(button->Stars());
  // Stage 2 has its stored 1, stages 3 and 4 get 2 and 1 from their moves, and stage 5, with
  // nothing stored but its clear, gets the minimum of 1.
  EXPECT_EQ(stars, (std::vector<int>{3, 1, 2, 1, 1, 0})) << "stage 6 is not cleared";
  const auto& total =
      *Engine::World::Current().FindObject("SelectCanvas")->FindChild("Heading/StarTotal");
  // 3 + 1 + 2 + 1 + 1 = 8, out of three stars for each of the 6 stages.
  EXPECT_EQ(total.FindChild("TotalText")->GetComponent<Engine::UiText>()->GetText(), "8 / 18");
  // The button belongs to the scene, so the reference stays good after the temporary vector of
  // pointers is gone.
  const auto& row = Buttons()[1]->starImages;
  EXPECT_TRUE(row[0]->Object().ActiveSelf());
  EXPECT_EQ(row[0]->GetColor().a, StageButtonController::LIT_STAR.a);
  // An unearned star on a cleared stage is dimmed; on an uncleared stage, as checked next, the
  // star's object is switched off.
  EXPECT_EQ(row[1]->GetColor().a, StageButtonController::DARK_STAR.a);
  EXPECT_FALSE(Buttons()[5]->starImages[0]->Object().ActiveSelf());
}

TEST_F(SelectSceneTest, ChoosingAStageSavesItHidesTheRestAndOpensTheGameHalfASecondLater) {
  UseCatalogue(6, 5, "1");
  Open("Select");
  // Empties the record of sounds, so that the check further down sees only those of this press.
  TakeSounds();
  Press("stage 2", 2);

  EXPECT_EQ(SavedStageId(), 2) << "the choice replaces the stage an earlier clear stored";
  EXPECT_FALSE(OnScreen("back"));
  for (StageButtonController* button : Buttons()) {
    SCOPED_TRACE(button->StageId());
    EXPECT_FALSE(button->IsEnabled());
    // The other buttons are hidden by their alpha alone and keep their places.
    EXPECT_FLOAT_EQ(button->canvasGroup->Alpha, button->StageId() == 2 ? 1.0f : 0.0f);
  }
  EXPECT_EQ(TakeSounds(true), (std::vector<std::string>{"buttonDown", "buttonUp"}));

  // Still on this screen after 0.4 seconds and in the game within the next 0.3, which brackets the
  // half second.
  Run(0.4f);
  EXPECT_EQ(ActiveScene(), "Select");
  ASSERT_TRUE(RunUntilScene("Game", 0.3f));
  using Game::GameManager::GameStateHandler;
  // The scene becomes active before play begins, so the caption is read only once the state is
  // Play.
  ASSERT_TRUE(
      RunUntil([] { return GameStateHandler::Current() == GameStateHandler::GameState::Play; }));
  auto* caption = Engine::World::Current().FindObject("GameCanvas")->FindChild("StageNoText");
  EXPECT_EQ(caption->GetComponent<Engine::UiText>()->GetText(), "STAGE 2");
}

TEST_F(SelectSceneTest, PressesAfterTheChoiceDoNothing) {
  UseCatalogue(6);
  Open("Select");
  Press("stage 4", 2);
  // The sounds of the choice itself are dropped here; whatever is recorded later comes from the
  // presses that should do nothing.
  TakeSounds();
  auto* transition = Common::Transition::TransitionManager::I();
  // The choice has queued one change of scene. The count must still be 1 after the late presses,
  // or a second change would follow the first.
  ASSERT_EQ(transition->PendingCount(), 1u);

  // The chosen button again, and a hidden one: both are still in their places.
  Press("stage 4", 2);
  Press("stage 1", 2);
  EXPECT_TRUE(TakeSounds(true).empty());
  EXPECT_EQ(transition->PendingCount(), 1u);
  // A late press that got through would have stored stage 1 instead.
  EXPECT_EQ(SavedStageId(), 4);
  EXPECT_FLOAT_EQ(Buttons()[0]->canvasGroup->Alpha, 0.0f);
  ASSERT_TRUE(RunUntilScene("Game", 1.0f));
}

TEST_F(SelectSceneTest, BackOpensTheTitleAndTheStoredStageStays) {
  UseCatalogue(6, 3);
  Open("Select");
  Press("back", 2);
  ASSERT_TRUE(RunUntilScene("Title", 0.5f));
  // Leaving without a choice doesn't write to the store.
  EXPECT_EQ(SavedStageId(), 3);
}

// Back, then a stage button on the very next frame: the title comes back, and so must its music,
// on the title and on the stage select after it.
TEST_F(SelectSceneTest, TheTitleMusicPlaysWhateverWasPressedTheFrameBefore) {
  UseCatalogue(6);
  Open("Select");
  Press("back", 1);
  // Pressed while the change to the title is still pending, so both presses fall before the scene
  // is left.
  Press("stage 2", 1);
  ASSERT_TRUE(RunUntilScene("Title", 1.0f));
  const Common::Audio::BGMManager& music = *Common::Audio::AudioManager::I()->GetBGMManager();
  // Leaves time for a fade to run out; a fade-out begun by the stage button would show as a lower
  // volume or stopped music below.
  Run(2.0f);
  EXPECT_EQ(ActiveScene(), "Title");
  EXPECT_EQ(music.CurrentClipName(), "title");
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Source()->Volume(), Common::Audio::BGMManager::DEFAULT_VOLUME);
  // Goes on to the stage select, where the volume must be back at its default as well.
  Press("play");
  ASSERT_TRUE(RunUntilScene("Select", 2.0f));
  Run(1.0f);
  EXPECT_FLOAT_EQ(music.Source()->Volume(), Common::Audio::BGMManager::DEFAULT_VOLUME);
}

TEST_F(SelectSceneTest, AnEmptyCatalogueShowsOnlyTheBackButton) {
  UseCatalogue(0);
  Open("Select");
  Runtime().RunFrames(1);
  EXPECT_TRUE(Buttons().empty());
  // The empty catalogue must give no button at all, not a leftover first one.
  EXPECT_FALSE(OnScreen("stage 1"));
  EXPECT_TRUE(OnScreen("back"));
}

TEST_F(SelectSceneTest, FromTheTitleThroughStageSelectIntoAStage) {
  UseCatalogue(6);
  Open("Title");
  Run(2.0f);
  Press("play");
  Run(1.5f);
  ASSERT_EQ(ActiveScene(), "Select");
  Press("stage 2");
  Run(2.0f);
  EXPECT_EQ(ActiveScene(), "Game");
  // Compares the whole trace from the start, so a scene opened twice or out of order fails too.
  EXPECT_EQ(TraceArgs("scene"), (std::vector<std::string>{"Title", "Select", "Game"}));
  const std::vector<std::string> music = TraceArgs("bgm");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.front(), "title");
  // The title and the stage select share this music, so it is started once for both.
  EXPECT_EQ(std::count(music.begin(), music.end(), "title"), 1) << "never restarted on the way";
}

// Two worlds of three and two stages: the second opens once the first is cleared, by its tab or
// by the cursor stepping off the end of the first.
class SelectWorldsTest : public SelectSceneTest {
 protected:
  // Fills the catalogue itself because it needs world sizes; they have to add up to the number of
  // stages, 3 + 2 = 5. The catalogue and both preferences must be in place before the scene opens,
  // as the scene picks its first page from them.
  void OpenWorlds(int stageId, const std::string& cleared) {
    Game::Stage::StageDataHolder holder;
    holder.StageDataList.assign(5, ParseStage(SMALL_STAGE));
    holder.WorldSizes = {3, 2};
    Scenes::StageCatalogue::Install(std::move(holder));
    Engine::PreferenceStore::I().SetInt("STAGE_ID", stageId);
    Engine::PreferenceStore::I().SetString("CLEAR_STAGE_IDS", cleared);
    Open(Scenes::SelectScene::NAME);
  }
  // Looked up at each call, so no test holds on to a cursor across a turn of the page.
  static Select::StageCursor& Cursor() { return *Engine::FindComponent<Select::StageCursor>(); }
  const std::vector<std::string> first{"1", "2", "3"}, second{"4", "5"};
};

TEST_F(SelectWorldsTest, TheSecondWorldStaysClosedUntilTheFirstIsCleared) {
  // Stage 3 is not cleared, so the second world is closed, and the saved stage 4 can't decide the
  // page.
  OpenWorlds(4, "1,2");
  EXPECT_EQ(Numbers(), first) << "the saved stage's world is closed";
  // The tab of a closed world is on screen and can be pressed, but the page stays as it is.
  ASSERT_TRUE(OnScreen("world 2"));
  Press("world 2", 3);
  EXPECT_EQ(Numbers(), first);
  // Three columns to the right in a row of three stages, so the last step at least would go past
  // stage 3.
  Cursor().Move(2, 0);
  Cursor().Move(1, 0);
  Runtime().RunFrames(2);
  EXPECT_EQ(Numbers(), first) << "the cursor stops at the end of the open world";
  EXPECT_EQ(Cursor().StageId(), 3);
}

TEST_F(SelectWorldsTest, TabsAndTheCursorTurnThePagesAndAStageOfTheSecondWorldPlays) {
  // With 1, 2 and 3 cleared the second world is open, and the saved stage 4 chooses the first page
  // shown.
  OpenWorlds(4, "1,2,3");
  EXPECT_EQ(Numbers(), second) << "opens on the saved stage's world";
  Runtime().RunFrames(2);
  EXPECT_EQ(Cursor().StageId(), 4);
  Press("world 1", 3);
  EXPECT_EQ(Numbers(), first);
  Runtime().RunFrames(2);
  // One step reaches stage 2, so turning back to the first world had put the cursor on stage 1.
  Cursor().Move(1, 0);
  EXPECT_EQ(Cursor().StageId(), 2);
  Cursor().Move(1, 0);
  // The step before this one reached stage 3; this one leaves the first world and lands on stage
  // 4, the first of the second.
  Cursor().Move(1, 0);
  Runtime().RunFrames(2);
  EXPECT_EQ(Numbers(), second) << "a step past the last stage turns the page";
  EXPECT_EQ(Cursor().StageId(), 4);
  Press("stage 5", 2);
  // The id counts through the whole catalogue: the second button of this page saves 5, not 2.
  EXPECT_EQ(SavedStageId(), 5);
}

}  // namespace
}  // namespace StackstepTests
