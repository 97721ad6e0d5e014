// The keyboard and gamepad cursor of the stage-select screen, on the real scene: where it starts,
// how the arrows and the d-pad move it over the grid, and the choice it makes with Enter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "screens/select/StageButtonController.h"
#include "screens/select/StageButtonManager.h"
#include "screens/select/StageCursor.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Save::SaveManager;
using Engine::GamepadButton;
using Engine::Key;

// One key or one gamepad button (Key::Unknown: the pad button).
struct Input {
  // The two defaults mean "none". Code that reads an Input tests each half against its default, so
  // a value built with neither half set presses nothing.
  Key key = Key::Unknown;
  GamepadButton pad = GamepadButton::Count;
};
Input K(Key key) {
  return {key, GamepadButton::Count};
}
Input P(GamepadButton pad) {
  return {Key::Unknown, pad};
}

// Tests press through Hit, which leaves its input in pending for the hook added by the
// constructor. The press therefore arrives from inside a running frame, through the same
// InputState the cursor reads, and not by a call on the cursor.
class StageCursorTest : public MenuSceneFixture {
 protected:
  StageCursorTest() {
    // The game's own layout, so that a key the cursor reads also reaches whatever it is bound to.
    Common::ButtonController::BindGameKeys();
    // Emptying pending after the press keeps it to a single frame. Without that, the hook would
    // press the same input again in the frames that follow, and one Hit could count as several.
    Runtime().AddInputHook([this](Engine::InputState& input, float) {
      if (pending.key != Key::Unknown) input.PressKey(pending.key);
      if (pending.pad != GamepadButton::Count) input.PressButton(pending.pad);
      pending = {};
    });
  }

  /// Presses and releases `input` in one frame, then runs `frames` more.
  void Hit(Input input, int frames = 3) {
    // The order matters: pending has to be filled before the first Step, whose hook consumes it,
    // and the release comes after that frame so that the press is seen at least once. With frames
    // at 0 the method returns right after the release, and the next Hit presses in the very next
    // frame.
    pending = input;
    Step(1);
    if (input.key != Key::Unknown) Runtime().Input().ReleaseKey(input.key);
    if (input.pad != GamepadButton::Count) Runtime().Input().ReleaseButton(input.pad);
    Step(frames);
  }

  static Select::StageCursor& Cursor() { return *Engine::FindComponent<Select::StageCursor>(); }
  // Stage ids count from one and the list from zero, hence the minus one. The id must lie between
  // 1 and the number of stages: 0 would turn into a huge index, and nothing here checks it.
  static Select::StageButtonController& Button(int stageId) {
    return *Engine::FindComponent<Select::StageButtonManager>()
                ->StageButtons()[static_cast<std::size_t>(stageId - 1)];
  }
  /// The stage whose button shows the frame (0: none).
  static int Framed() {
    // The loop doesn't stop at the first frame it finds. A second active frame trips the
    // expectation, so a highlight left behind on an old button fails the test even when the right
    // button is framed too.
    int found = 0;
    for (const auto& button : Engine::FindComponent<Select::StageButtonManager>()->StageButtons()) {
      Engine::SceneObject* frame = button->Object().FindChild("StageCursorFrame");
      if (frame && frame->ActiveInHierarchy()) {
        EXPECT_EQ(found, 0) << "one frame only";
        found = button->StageId();
      }
    }
    return found;
  }
  // The fallback of 0 is no stage's id, so a missing entry can't pass for a chosen stage.
  static int SavedStageId() { return SaveManager::I()->Get(SaveManager::SaveKeyInt::STAGE_ID, 0); }

  Input pending;
  // Used by the held-stick test, whose own hook sends the value once and then clears it. Empty
  // means that the hook leaves the stick alone.
  std::optional<Engine::Vector2> stick;
};

// The saved stage id, the number of stages in the catalogue, and the stage that should be
// highlighted once the screen is open.
struct StartCase {
  int saved;
  int count;
  int expected;
};

class StageCursorStartTest : public StageCursorTest,
                             public ::testing::WithParamInterface<StartCase> {};

// The cursor's own stage and the frame on the buttons are checked separately, since one could be
// right while the other still shows an old state.
TEST_P(StageCursorStartTest, StartsOnTheSavedStageWhenThereIsOne) {
  UseCatalogue(GetParam().count, GetParam().saved);
  Open("Select");
  Step(1);
  EXPECT_EQ(Cursor().StageId(), GetParam().expected);
  EXPECT_EQ(Framed(), GetParam().expected);
}

// With six stages the valid ids run from 1 to 6. The saved 1 and 6 test both ends of that range,
// while 0, 7 and -3 fall outside it and must lead to stage 1.
INSTANTIATE_TEST_SUITE_P(Saves, StageCursorStartTest,
                         ::testing::Values(StartCase{5, 6, 5}, StartCase{6, 6, 6},
                                           StartCase{1, 6, 1}, StartCase{0, 6, 1},
                                           StartCase{7, 6, 1}, StartCase{-3, 6, 1}));

TEST_F(StageCursorTest, AHeldArrowOrStickRunsOnAfterAShortDelay) {
  UseCatalogue(10, 1);
  Open("Select");
  Step(1);
  // 0.3 seconds is long enough for the first step, from 1 to 2, but must end before the repeat
  // sets in.
  HoldKey(Key::Right, 0.3f);
  EXPECT_EQ(Cursor().StageId(), 2) << "one step before the delay";
  HoldKey(Key::Right, 0.7f);
  // From 2 to at least 5 takes three or more steps in 0.7 seconds. The bound is open upwards
  // because the exact number of repeats depends on timing.
  EXPECT_GE(Cursor().StageId(), 5) << "then it repeats";
  // Since that number isn't fixed, the row step is measured from wherever the cursor now stands. A
  // full row down is plus 4 and must stay within ten stages, so the sum holds from 5 (to 9) or 6
  // (to 10), but not from 7, which has no stage right below it.
  const int before = Cursor().StageId();
  stick = Engine::Vector2{0.0f, 0.9f};
  Runtime().AddInputHook([this](Engine::InputState& input, float) {
    if (stick) input.SetLeftStick(*stick);
    stick.reset();
  });
  Step(2);
  // A positive y points down. The small value that follows brings the stick back near its rest and
  // must add no further step: both together move the cursor by exactly one row.
  stick = Engine::Vector2{0.0f, 0.1f};
  Step(2);
  EXPECT_EQ(Cursor().StageId(), before + 4) << "the stick steps down one row";
}

TEST_F(StageCursorTest, AnEmptyCatalogueHasNothingToHighlight) {
  UseCatalogue(0);
  Open("Select");
  Hit(K(Key::Right));
  Hit(K(Key::Enter));
  // 0 stands for no stage. Neither the arrow nor Enter may turn it into an id, as there is no
  // button behind it.
  EXPECT_EQ(Cursor().StageId(), 0);
  EXPECT_EQ(ActiveScene(), "Select");
}

// The inputs are hit one after another, each pressed and released before the next, starting from
// the saved stage. The name becomes part of the test's name, so it has to be unique and free of
// spaces.
struct MoveCase {
  const char* name;
  int start;
  std::vector<Input> inputs;
  int expected;
};

class StageCursorMoveTest : public StageCursorTest,
                            public ::testing::WithParamInterface<MoveCase> {};

// Ten stages on four columns: rows 1-4, 5-8 and 9-10.
TEST_P(StageCursorMoveTest, ArrowsAndTheDPadMoveOverTheGridAndStopAtItsEdges) {
  const MoveCase& c = GetParam();
  UseCatalogue(10, c.start);
  Open("Select");
  Step(1);
  // Drops whatever was played while the screen opened, so that the check below hears the moves
  // alone.
  TakeSounds();
  for (const Input& input : c.inputs) Hit(input);
  EXPECT_EQ(Cursor().StageId(), c.expected);
  EXPECT_EQ(Framed(), c.expected);
  // Moving presses nothing: no button sound, no choice.
  EXPECT_TRUE(TakeSounds(true).empty());
  // The highlight lives in the cursor alone: the saved id changes when a stage is chosen, not
  // while the player looks around.
  EXPECT_EQ(SavedStageId(), c.start);
  EXPECT_EQ(Common::Transition::TransitionManager::I()->PendingCount(), 0u);
}

// Left and right count through the ids, while up and down add or take 4. Down from 7 would give
// 11, which doesn't exist, so it lands on 10; 9 is already in the last row and stays.
// AroundTheGrid goes 1, 5, 9, 10, 6, and the WASD case goes 6, 2, 3, 7, 8, 7.
INSTANTIATE_TEST_SUITE_P(
    Grid, StageCursorMoveTest,
    ::testing::Values(
        MoveCase{"RightByOne", 1, {K(Key::Right)}, 2},
        MoveCase{"RightRunsOnIntoTheNextRow", 4, {K(Key::Right)}, 5},
        MoveCase{"LeftStopsAtTheFirst", 1, {K(Key::Left), K(Key::Left)}, 1},
        MoveCase{"RightStopsAtTheLast", 9, {K(Key::Right), K(Key::Right), K(Key::Right)}, 10},
        MoveCase{"DownByARow", 2, {K(Key::Down)}, 6}, MoveCase{"UpByARow", 7, {K(Key::Up)}, 3},
        MoveCase{"UpStopsAtTheTopRow", 3, {K(Key::Up)}, 3},
        MoveCase{"DownStopsAtTheLastRow", 9, {K(Key::Down)}, 9},
        MoveCase{"DownIntoAShortRowTakesItsLast", 7, {K(Key::Down)}, 10},
        MoveCase{"AroundTheGrid", 1, {K(Key::Down), K(Key::Down), K(Key::Right), K(Key::Up)}, 6},
        MoveCase{
            "DPadRightAndDown", 1, {P(GamepadButton::DPadRight), P(GamepadButton::DPadDown)}, 6},
        MoveCase{"DPadLeftAndUp", 6, {P(GamepadButton::DPadLeft), P(GamepadButton::DPadUp)}, 1},
        MoveCase{
            "WasdLikeTheArrows", 6, {K(Key::W), K(Key::D), K(Key::S), K(Key::D), K(Key::A)}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChooseCase {
  const char* name;
  Input input;
};

class StageCursorChooseTest : public StageCursorTest,
                              public ::testing::WithParamInterface<ChooseCase> {};

// Right and Down take the highlight from 1 to 2 and on to 6, so the stage that opens differs from
// the saved one and can't come from the old save.
TEST_P(StageCursorChooseTest, ChoosingOpensTheGameOnTheHighlightedStage) {
  UseCatalogue(10, 1);
  Open("Select");
  Step(1);
  Hit(K(Key::Right));
  Hit(K(Key::Down));
  TakeSounds();
  Hit(GetParam().input);

  EXPECT_EQ(SavedStageId(), 6);
  EXPECT_EQ(TakeSounds(true), (std::vector<std::string>{"buttonDown", "buttonUp"}));
  // The chosen button stays fully visible while its neighbour has already faded out. Both are read
  // before the scene changes, because they belong to the select screen.
  EXPECT_FLOAT_EQ(Button(6).canvasGroup->Alpha, 1.0f);
  EXPECT_FLOAT_EQ(Button(5).canvasGroup->Alpha, 0.0f);
  ASSERT_TRUE(RunUntilScene("Game", 1.0f));
  using Game::GameManager::GameStateHandler;
  // The caption is read only once play has begun. These are assertions that end the test, since
  // the lines after them follow pointers into the game scene without checking them.
  ASSERT_TRUE(
      RunUntil([] { return GameStateHandler::Current() == GameStateHandler::GameState::Play; }));
  auto* caption = Engine::World::Current().FindObject("GameCanvas")->FindChild("StageNoText");
  EXPECT_EQ(caption->GetComponent<Engine::UiText>()->GetText(), "STAGE 6");
}

INSTANTIATE_TEST_SUITE_P(Keys, StageCursorChooseTest,
                         ::testing::Values(ChooseCase{"Enter", K(Key::Enter)},
                                           ChooseCase{"Space", K(Key::Space)},
                                           ChooseCase{"South", P(GamepadButton::South)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageCursorTest, EnterTwiceInARowChoosesOnce) {
  UseCatalogue(6, 3);
  Open("Select");
  Step(1);
  TakeSounds();
  // No extra frames here: the second Enter falls in the frame right after the first one's release,
  // while the first choice is still under way. It must add neither a sound nor a second pending
  // transition.
  Hit(K(Key::Enter), 0);
  Hit(K(Key::Enter), 3);
  EXPECT_EQ(TakeSounds(true), (std::vector<std::string>{"buttonDown", "buttonUp"}));
  EXPECT_EQ(Common::Transition::TransitionManager::I()->PendingCount(), 1u);
  EXPECT_EQ(SavedStageId(), 3);
}

TEST_F(StageCursorTest, NothingMovesOrChoosesOnceAStageIsChosen) {
  UseCatalogue(6, 5);
  Open("Select");
  Step(1);
  // Stage 2 is chosen by its own button, past the cursor, which stays on 5. The highlighted and
  // the chosen stage now differ, so the checks below can tell them apart.
  Press("stage 2", 2);
  TakeSounds();

  // If the cursor still listened, Left would take it from 5 to 4 and Enter would save 4 over the
  // chosen 2.
  Hit(K(Key::Left));
  Hit(P(GamepadButton::DPadUp));
  Hit(K(Key::Enter));
  Hit(P(GamepadButton::South));
  EXPECT_EQ(Cursor().StageId(), 5);
  EXPECT_TRUE(TakeSounds(true).empty());
  EXPECT_EQ(Common::Transition::TransitionManager::I()->PendingCount(), 1u);
  EXPECT_EQ(SavedStageId(), 2);
  // The frame stays on its button and fades out with it.
  EXPECT_EQ(Framed(), 5);
  // Framed looks at whether the frame object is active, not at its opacity, so it still answers 5
  // although the button's group is at zero.
  EXPECT_FLOAT_EQ(Button(5).canvasGroup->Alpha, 0.0f);
  ASSERT_TRUE(RunUntilScene("Game", 1.0f));
}

TEST_F(StageCursorTest, EscapeStillGoesBack) {
  UseCatalogue(6, 2);
  Open("Select");
  Step(1);
  Hit(K(Key::Escape));
  ASSERT_TRUE(RunUntilScene("Title", 0.5f));
  // Going back is no choice, so the saved stage stays as it was.
  EXPECT_EQ(SavedStageId(), 2);
}

TEST_F(StageCursorTest, ALongCatalogueScrollsTheHighlightedRowIntoView) {
  UseCatalogue(30, 1);
  Open("Select");
  Step(1);
  // Thirty stages on four columns make eight rows. Seven steps down from 1 add 28 and end on 29,
  // in the last row.
  for (int row = 0; row < 7; ++row) Hit(K(Key::Down));
  ASSERT_EQ(Cursor().StageId(), 29);
  auto* view = Engine::World::Current().FindObject("SelectCanvas")->FindChild("StageView");
  const Engine::UiRect shown = view->GetComponent<Engine::RectTransform>()->LayoutRect();
  const Engine::UiRect button =
      Button(29).Object().GetComponent<Engine::RectTransform>()->LayoutRect();
  // Top and bottom edges both have to lie inside the view, so a row that is half cut off fails as
  // well.
  EXPECT_GE(button.y, shown.y);
  EXPECT_LE(button.Max().y, shown.Max().y);

  // The way back takes the same seven steps, from 29 to 1, and shows that the list scrolls upwards
  // too. The view's rectangle from before is used again, as the rows move inside it.
  for (int row = 0; row < 7; ++row) Hit(K(Key::Up));
  const Engine::UiRect first =
      Button(1).Object().GetComponent<Engine::RectTransform>()->LayoutRect();
  EXPECT_GE(first.y, shown.y);
}

}  // namespace
}  // namespace StackstepTests
