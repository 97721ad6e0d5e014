// The stage editor as a player uses it: a stage drawn with taps, drags, the keyboard's cursor and
// the palette keys; the solver's panel beside it agreeing with `analyse`; undo and redo; the
// drawing played to its clear on the game screen and found again on return; saved, listed under
// "Your stages" on the stage select and played from there; bad codes and damaged files refused
// with a message and nothing lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/FocusFrame.h"
#include "common/save/SaveManager.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/platform/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInput.h"
#include "game/editor/ShareCode.h"
#include "game/editor/UserStages.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameStateHandler.h"
#include "screens/editor/EditorController.h"
#include "screens/editor/EditorCursor.h"
#include "screens/editor/EditorGrid.h"
#include "screens/select/YourStagesWindow.h"
#include "tests/screens/MenuSceneFixture.h"
#include "tools/stages/StageAnalyser.h"

namespace StackstepTests {
namespace {

using Editor::EditorController;
using Game::GameManager::GameStateHandler;

class EditorSceneTest : public MenuSceneFixture {
 protected:
  EditorSceneTest() {
    // The figures in frame slices: the same search as the worker's, on the tests' own time.
    EditorController::UseFrameSlicesForTests(true);
    UseCatalogue(4);
    Runtime().AddInputHook([this](Engine::InputState& input, float) {
      for (const Engine::PointerEvent& event : pointers) input.PushPointer(event);
      pointers.clear();
      if (!typed.empty()) input.AppendText(typed);
      typed.clear();
    });
  }

  static EditorController& Editor() { return *Engine::FindComponent<EditorController>(); }
  static ::Editor::EditorGrid& Grid() { return *Engine::FindComponent<::Editor::EditorGrid>(); }
  static std::vector<std::string> Drawing() { return EditorController::Draft().MapRows(); }
  static std::string Text(const char* object) {
    Engine::SceneObject* found = Engine::World::Current().FindObject("EditorCanvas");
    for (Engine::SceneObject* at = found; at;) {
      if (Engine::SceneObject* child = at->FindChild(object))
        return child->GetComponent<Engine::UiText>()->GetText();
      at = at->FindChild("Panel");
    }
    return "(no " + std::string(object) + ")";
  }
  Engine::Vector2 CellPoint(int column, int row) {
    return Grid()
        .CellObject(column, row)
        ->GetComponent<Engine::RectTransform>()
        ->LayoutRect()
        .Center();
  }
  void Pointer(Engine::PointerEvent::Kind kind, Engine::Vector2 layout) {
    pointers.push_back({kind, 0, Engine::Screen::LayoutToWindow(layout)});
    Runtime().RunFrames(1);
  }
  void Tap(int column, int row) {
    Pointer(Engine::PointerEvent::Kind::Down, CellPoint(column, row));
    Pointer(Engine::PointerEvent::Kind::Up, CellPoint(column, row));
  }
  void Type(Engine::UiTextInput& field, const std::string& text) {
    field.Focus();
    typed = text;
    Runtime().RunFrames(2);
    field.Blur();
    Runtime().RunFrames(1);
  }
  /// The way a player goes: back to the title, then play.
  void GoToSelect() {
    Press("back");
    ASSERT_TRUE(RunUntilScene("Title"));
    ASSERT_TRUE(RunUntil([] { return OnScreen("play"); }));
    Press("play");
    ASSERT_TRUE(RunUntilScene("Select"));
    Runtime().RunFrames(2);
  }
  bool FiguresReady() {
    return RunUntil(
        [] { return Engine::FindComponent<EditorController>()->Figures().has_value(); });
  }
  /// The drawing of these tests: a walk of four to the goal.
  void DrawWalk() {
    Press("clear");
    Press("cell 1");  // wall: one drag along the floor
    Pointer(Engine::PointerEvent::Kind::Down, CellPoint(0, 3));
    for (int c = 1; c < 5; ++c) Pointer(Engine::PointerEvent::Kind::Move, CellPoint(c, 3));
    Pointer(Engine::PointerEvent::Kind::Up, CellPoint(4, 3));
    HitKey(Engine::Key::Num3);  // start: the keyboard's cursor from the top-left cell
    for (int i = 0; i < 5; ++i) HitKey(Engine::Key::Up);
    for (int i = 0; i < 5; ++i) HitKey(Engine::Key::Left);
    HitKey(Engine::Key::Down);
    HitKey(Engine::Key::Down);
    HitKey(Engine::Key::Enter);
    Press("cell 4");  // goal: a tap
    Tap(4, 2);
    Press("cell 1");
    Tap(2, 3);  // a wall tapped with the wall chosen empties: a hole to fall out by
    Tap(2, 3);  // and tapped again is a wall again
  }

  std::vector<Engine::PointerEvent> pointers;
  std::string typed;
};

TEST_F(EditorSceneTest, AStageDrawnByTouchAndKeysGetsTheFiguresOfAnalyse) {
  Open("Editor");
  DrawWalk();
  const std::vector<std::string> expected = {".....", ".....", "S...G", "#####"};
  ASSERT_EQ(Drawing(), expected);
  EXPECT_EQ(Grid().Shown(), expected);
  ASSERT_TRUE(FiguresReady());

  StageTools::StageAnalyser::Options options;
  options.StageId = EditorController::STAGE_ID;
  const auto report =
      StageTools::StageAnalyser::Analyse(*EditorController::Draft().ToStageData(), options);
  const auto& figures = *Editor().Figures();
  EXPECT_EQ(figures.Par, report.Par);
  EXPECT_EQ(figures.ShortestSolutions, report.ShortestSolutions);
  EXPECT_EQ(figures.States, report.States);
  EXPECT_EQ(figures.DeadEnds, report.DeadEnds);
  EXPECT_EQ(Text("Verdict"), "CLEARABLE IN " + std::to_string(report.Par) + " (PAR)");
  const int deadEnds = static_cast<int>(100.0 * report.DeadEndShare() + 0.5);
  EXPECT_NE(Text("Figures").find("dead ends " + std::to_string(deadEnds) + "%"), std::string::npos)
      << Text("Figures");
  EXPECT_NE(Text("Figures").find("careful player clears"), std::string::npos);

  // Undo takes the strokes back one by one (the wall again, the hole, the goal); redo brings
  // them again.
  Press("undo");
  EXPECT_EQ(Drawing()[3], "##.##");
  Press("undo");
  EXPECT_EQ(Drawing()[3], "#####");
  Press("undo");
  EXPECT_EQ(Drawing()[2], "S....");
  EXPECT_EQ(Text("Verdict"), "NOT A STAGE YET");
  EXPECT_EQ(Text("Figures"), "no goal");
  Press("redo");
  HitKey(Engine::Key::Y);  // the keyboard's redo
  Press("redo");
  EXPECT_EQ(Drawing(), expected);
  HitKey(Engine::Key::Z);  // and its undo
  EXPECT_EQ(Drawing()[3], "##.##");
}

TEST_F(EditorSceneTest, WhatKeepsADrawingFromBeingAStageIsSaid) {
  // From the editor's first drawing: a walk to a goal on a floor, five wide and four high.
  const struct {
    std::vector<const char*> presses;
    std::vector<std::pair<int, int>> taps;
    std::string verdict;
    std::string details;
  } CASES[] = {
      {{"clear"}, {}, "NOT A STAGE YET", "no start, no goal"},
      {{"cell 3"}, {{4, 0}}, "NOT A STAGE YET", "more than one start"},
      {{"more clones", "more clones", "more clones", "more clones", "taller", "taller", "taller",
        "taller", "taller", "taller"},
       {},
       "NOT A STAGE YET",
       "too large"},
      {{"cell 1"}, {{3, 2}, {3, 1}, {3, 0}}, "CANNOT BE CLEARED", "dead ends 100%"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.details);
    EditorController::ResetForTests();
    EditorController::UseFrameSlicesForTests(true);
    Open("Editor");
    for (const char* press : c.presses) Press(press);
    for (const auto& [column, row] : c.taps) Tap(column, row);
    if (c.verdict == "CANNOT BE CLEARED") {
      ASSERT_TRUE(FiguresReady());
    }
    EXPECT_EQ(Text("Verdict"), c.verdict);
    EXPECT_EQ(Text("Figures"), c.details);
  }
}

TEST_F(EditorSceneTest, PlayTriesTheDrawingToItsClearAndBackComesToItAsItWas) {
  Open("Editor");
  DrawWalk();
  const std::vector<std::string> drawn = Drawing();
  Press("play");
  ASSERT_TRUE(RunUntilScene("Game"));
  ASSERT_TRUE(
      RunUntil([] { return GameStateHandler::Current() == GameStateHandler::GameState::Play; }));
  // The hint and undo work here as on any stage.
  Move("right");
  Press("undo");
  ASSERT_TRUE(
      RunUntil([] { return GameStateHandler::Current() == GameStateHandler::GameState::Play; }));
  for (int i = 0; i < 4; ++i) Move("right");
  ASSERT_TRUE(
      RunUntil([] { return GameStateHandler::Current() == GameStateHandler::GameState::Clear; }));
  ASSERT_TRUE(RunUntilScene("Editor", 8.0f));
  EXPECT_EQ(Drawing(), drawn);
  EXPECT_EQ(Game::GameManager::CustomStage::Current(), nullptr);
  // The player's own progress did not move.
  EXPECT_EQ(Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 0),
            1);
  EXPECT_TRUE(Common::Save::SaveManager::I()->ClearStageIds().empty());

  // Back from a try also comes here.
  Press("play");
  ASSERT_TRUE(RunUntilScene("Game"));
  ASSERT_TRUE(
      RunUntil([] { return GameStateHandler::Current() == GameStateHandler::GameState::Play; }));
  Press("select");
  ASSERT_TRUE(RunUntilScene("Editor"));
  EXPECT_EQ(Drawing(), drawn);
}

TEST_F(EditorSceneTest, ShowSolutionPlaysTheShortestSolutionOnTheBoard) {
  Open("Editor");
  DrawWalk();
  ASSERT_TRUE(FiguresReady());
  Press("solution");
  EXPECT_TRUE(Editor().ShowingSolution());
  EXPECT_EQ(Grid().Shown()[2], "O...G");
  Run(EditorController::SOLUTION_STEP * 4.5f);
  EXPECT_EQ(Grid().Shown()[2], "....O");
  // Any edit ends the show.
  Tap(1, 0);
  EXPECT_FALSE(Editor().ShowingSolution());
  EXPECT_EQ(Grid().Shown()[0], ".#...");
}

TEST_F(EditorSceneTest, SavedStagesAreListedUnderYourStagesAndPlayedLikeAnyOther) {
  Open("Editor");
  DrawWalk();
  ASSERT_TRUE(FiguresReady());
  Type(*Editor().nameField, "my walk!");
  Press("save");
  EXPECT_EQ(Text("Message"), "Saved as my-walk");
  const auto file = dataDir / "stages" / "my-walk.toml";
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto loaded = Game::Editor::UserStages::Load("my-walk");
  ASSERT_TRUE(std::holds_alternative<Game::Editor::UserStages::Loaded>(loaded));
  EXPECT_EQ(std::get<Game::Editor::UserStages::Loaded>(loaded).Solution, "RRRR");

  GoToSelect();
  Press("your stages");
  auto& window = *Engine::FindComponent<Select::YourStagesWindow>();
  EXPECT_EQ(window.Names(), std::vector<std::string>{"my-walk"});
  EXPECT_EQ(window.names[0]->GetText(), "my-walk");
  EXPECT_EQ(window.bests[0]->GetText(), "");
  Press("your play 1");
  ASSERT_TRUE(RunUntilScene("Game"));
  ASSERT_TRUE(
      RunUntil([] { return GameStateHandler::Current() == GameStateHandler::GameState::Play; }));
  for (int i = 0; i < 4; ++i) Move("right");
  ASSERT_TRUE(RunUntilScene("Select", 8.0f));
  Runtime().RunFrames(2);
  HitPad(Engine::GamepadButton::North);  // the gamepad's way to them
  ASSERT_TRUE(Engine::FindComponent<Select::YourStagesWindow>()->window->ActiveSelf());
  EXPECT_EQ(Engine::FindComponent<Select::YourStagesWindow>()->bests[0]->GetText(), "BEST 4");
  EXPECT_NE(StoreFileText().find("YOUR_STAGES_BEST_MOVES = \"my-walk:4\""), std::string::npos);

  // Opened again in the editor, under its name.
  Press("your edit 1");
  ASSERT_TRUE(RunUntilScene("Editor"));
  Runtime().RunFrames(1);
  EXPECT_EQ(Editor().nameField->Text(), "my-walk");
  EXPECT_EQ(Drawing()[2], "S...G");
}

TEST_F(EditorSceneTest, ABadCodeOrADamagedStageFileSaysSoAndNothingIsLost) {
  Open("Editor");
  DrawWalk();
  const std::vector<std::string> drawn = Drawing();
  const std::string code = Game::Editor::ShareCode::Encode(EditorController::Draft());
  Press("code");
  std::string wrong = code;
  wrong[5] = wrong[5] == 'A' ? 'B' : 'A';
  Type(*Editor().codeField, wrong);
  Press("open code");
  EXPECT_EQ(Text("Message"), "Cannot open that code: the code is mistyped: check it again");
  EXPECT_EQ(Editor().codeMessageText->GetText(), Text("Message")) << "said in the window too";
  // The reason is worded in the language in use, and again when it changes.
  ASSERT_TRUE(Engine::Localization::SetLanguage("ja"));
  EXPECT_EQ(Text("Message"),
            "そのコードは開けません：コードが間違っています。もう一度確かめてください");
  EXPECT_EQ(Editor().codeMessageText->GetText(), Text("Message"));
  ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
  EXPECT_EQ(Drawing(), drawn);
  // A good code replaces the drawing; undo brings the old one back.
  Press("close");
  Press("clear");
  Press("code");
  Type(*Editor().codeField, code);
  Press("open code");
  EXPECT_EQ(Drawing(), drawn);
  Press("undo");
  EXPECT_EQ(Drawing()[2], ".....");

  std::filesystem::create_directories(dataDir / "stages");
  std::ofstream(dataDir / "stages" / "broken.toml") << "clone_limit = \"many\"\n";
  GoToSelect();
  Press("your stages");
  Press("your play 1");
  Runtime().RunFrames(5);
  EXPECT_EQ(ActiveScene(), "Select");
  const Engine::UiText& message = *Engine::FindComponent<Select::YourStagesWindow>()->messageText;
  EXPECT_EQ(message.GetText(), "stage 'broken' is damaged (line 1)");
  ASSERT_TRUE(Engine::Localization::SetLanguage("ja"));
  EXPECT_EQ(message.GetText(), "「broken」は壊れています（1 行目）");
  ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "stages" / "broken.toml"));
}

TEST_F(EditorSceneTest, TheGamepadsCursorWalksFromTheGridDownOntoEveryButton) {
  Open("Editor");
  // Down through the grid's four rows, the palette's three and the steppers, each time onto the
  // row's entry nearest across the screen, to redo; right to clear.
  for (int i = 0; i < 8; ++i) HitPad(Engine::GamepadButton::DPadDown);
  EXPECT_EQ(Engine::FindComponent<::Editor::EditorCursor>()->frame->Framed()->Name(), "RedoButton");
  HitPad(Engine::GamepadButton::DPadRight);
  EXPECT_EQ(Engine::FindComponent<::Editor::EditorCursor>()->frame->Framed()->Name(),
            "ClearButton");
  HitPad(Engine::GamepadButton::South);
  EXPECT_EQ(Drawing(), (std::vector<std::string>{".....", ".....", ".....", "....."}));
  // Up again, each row's nearest entry (the palette's middle column), into the grid's third
  // column, where South paints the chosen kind (North chose the next two: empty, then start).
  for (int i = 0; i < 5; ++i) HitPad(Engine::GamepadButton::DPadUp);
  HitPad(Engine::GamepadButton::North);
  HitPad(Engine::GamepadButton::North);
  HitPad(Engine::GamepadButton::South);
  EXPECT_EQ(Drawing()[3], "..S..");
}

TEST_F(EditorSceneTest, TheTitlesMakeOpensTheEditorAndItsBackLeadsToTheTitle) {
  Open("Title");
  ASSERT_TRUE(RunUntil([] { return OnScreen("make"); }));
  Press("make");
  ASSERT_TRUE(RunUntilScene("Editor"));
  Press("back");
  ASSERT_TRUE(RunUntilScene("Title"));
}

}  // namespace
}  // namespace StackstepTests
