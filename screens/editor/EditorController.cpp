/*
 * Runs the stage editor: edits, grid strokes and opened codes change a drawing in a Session that
 * outlives the controller, and the old drawing is recorded for undo. Refresh then redraws the grid
 * and labels, drops the old figures and hands the drawing to the runner. The report arrives later,
 * when Update polls it, so `figures` is empty in between and Save and ToggleSolution turn the
 * player away until it is there. Messages travel as functions rather than finished strings, so
 * they can be composed again in another language.
 */
#include "screens/editor/EditorController.h"

#include <string_view>

#include <algorithm>
#include <cstdio>
#include <variant>

#include "common/audio/AudioManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Runtime.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInput.h"
#include "game/editor/CellPalette.h"
#include "game/editor/ShareCode.h"
#include "game/editor/UserStages.h"
#include "game/game_manager/CustomStage.h"
#include "screens/editor/EditorCursor.h"
#include "screens/editor/EditorGrid.h"
#include "screens/editor/ReasonWords.h"

namespace Editor {

namespace {

using Common::Transition::SceneName;
using Common::Transition::TransitionManager;
using Game::Editor::CellPalette;
using Game::Editor::StageDraft;
using Game::GameManager::CustomStage;

// Rounds to a whole percent: a share of 0.256 gives "26%".
std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", 100.0 * share);
  return text;
}

std::string Text(std::string_view key, const Engine::MessageArgs& args = {}) {
  return Engine::Localization::Text(key, args);
}

// The key and arguments are captured by value, because the words may be composed long after the
// caller has returned.
EditorController::Words Message(std::string key, Engine::MessageArgs args = {}) {
  return [key = std::move(key), args = std::move(args)] {
    return Engine::Localization::Text(key, args);
  };
}

// A text the editor keeps up to date in the language in use.
void Show(const Engine::Ref<Engine::UiText>& text, std::string key, Engine::MessageArgs args = {}) {
  if (text) Engine::LocalizedText::Of(*text).Set(std::move(key), std::move(args));
}

EditorController::Words NotYet(std::vector<Game::Editor::EditorReason> problems) {
  return [problems = std::move(problems)] {
    return Text("editor.not_yet", {{"problems", ReasonWords::List(problems)}});
  };
}

// The first free "stage-N", for a drawing saved before it was named.
std::string FreeName() {
  // Fills gaps first: with "stage-1" and "stage-3" taken it gives "stage-2". The list is finite,
  // so the loop ends.
  const std::vector<std::string> taken = Game::Editor::UserStages::List();
  for (int n = 1;; ++n) {
    const std::string name = "stage-" + std::to_string(n);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
  }
}

}  // namespace

EditorController::Session::Session() : Draft(StageDraft::Blank(5, 4, 1)) {}

EditorController::Session& EditorController::S() {
  // Made on first use and kept in a static, so a new controller finds the drawing of the last
  // visit. ResetForTests ends it, and with it any reference taken from here.
  if (!session) session.emplace();
  return *session;
}

const StageDraft& EditorController::Draft() {
  return S().Draft;
}

int EditorController::ChosenKind() {
  return S().Kind;
}

void EditorController::Load(const StageDraft& draft, const std::string& name) {
  Session& s = S();
  // The old drawing has to be recorded before it is overwritten, and loading an identical one adds
  // no undo step. No widget is touched here, so a running editor must call Refresh afterwards, as
  // OpenCode does.
  if (draft != s.Draft) s.History.Record(s.Draft);
  s.Draft = draft;
  s.Name = name;
}

// Waits in the session until OnStarted says it; a second message before then replaces the first.
void EditorController::Tell(Words message) {
  S().Message = std::move(message);
}

EditorController::Words EditorController::CannotOpen(const Game::Editor::EditorReason& reason) {
  return [reason] { return Text("editor.cannot_open", {{"reason", ReasonWords::Text(reason)}}); };
}

void EditorController::ResetForTests() {
  session.reset();
  frameSlicesForTests = false;
}

void EditorController::OnCreated() {
  if (frameSlicesForTests) runner.UseFrameSlices(true);
  if (cursor) {
    cursor->blocked = [this] {
      return AnyFieldFocused() || (codeWindow && codeWindow->ActiveSelf());
    };
    // A key press is a whole stroke of one cell, so it toggles like a tap and makes its own undo
    // step.
    cursor->paint = [this](int column, int row) {
      BeginStroke(column, row);
      EndStroke();
    };
    // Indexes past the palette's end are dropped here because PickKind would wrap them: with seven
    // kinds, index 8 would choose kind 1.
    cursor->pickKind = [this](int index) {
      if (index < static_cast<int>(CellPalette::Kinds().size())) PickKind(index);
    };
    cursor->stepKind = [this](int by) { PickKind(S().Kind + by); };
  }
  // Back in the editor: whatever was being played is over.
  CustomStage::End();
}

void EditorController::OnStarted() {
  // The menus' music, as on the stage select: a try on the game screen had its own.
  if (Common::Audio::AudioManager* audio = Common::Audio::AudioManager::I())
    audio->BGMPlay("title", 0.0f);
  Session& s = S();
  if (nameField) nameField->SetText(s.Name);
  if (codeWindow) codeWindow->SetActive(false);
  PickKind(s.Kind);
  Refresh();
  // Comes after Refresh has built the grid, since Place clamps to the grid's rows and columns.
  if (cursor) cursor->Place(s.CursorColumn, s.CursorRow);
  // A message left for this visit (a code that would not open) is said once.
  if (s.Message) Say(s.Message);
  s.Message = nullptr;
}

void EditorController::Say(const Words& message) {
  for (const Engine::Ref<Engine::UiText>& text : {codeMessageText, messageText}) {
    if (!text) continue;
    if (message)
      Engine::LocalizedText::Of(*text).SetComposed(message);
    else
      Engine::LocalizedText::Of(*text).SetPlain("");
  }
}

void EditorController::Refresh() {
  // The solution being shown belongs to the drawing before the edit, so it goes first.
  StopSolution();
  const StageDraft& draft = S().Draft;
  if (grid) grid->Show(draft);
  Show(widthText, "editor.wide", {{"n", std::to_string(draft.Columns())}});
  Show(heightText, "editor.high", {{"n", std::to_string(draft.Rows())}});
  Show(clonesText, "editor.clones", {{"count", std::to_string(draft.CloneLimit())}});
  if (codeText)
    Engine::LocalizedText::Of(*codeText).SetPlain(Game::Editor::ShareCode::Encode(draft));
  // Without figures the panel says it is checking and Save refuses, so an old report is never
  // taken for the new drawing.
  figures.reset();
  // A drawing that gives no stage data cannot be checked. The earlier run is cancelled because
  // Update accepts whatever report the runner hands over.
  if (const auto data = draft.ToStageData())
    runner.Start(*data, STAGE_ID);
  else
    runner.Cancel();
  ShowPanel();
}

// The cases go from least to most known: problems in the drawing, no report yet or a search that
// gave up, no solution, and last the par with its figures. Par is read only once the search is
// known to have finished.
void EditorController::ShowPanel() {
  const std::vector<Game::Editor::EditorReason> problems = S().Draft.Problems();
  Engine::LocalizedText* details = figuresText ? &Engine::LocalizedText::Of(*figuresText) : nullptr;
  if (!problems.empty()) {
    // The verdict alone on its line; what is missing below it, where a long list has room.
    Show(verdictText, "editor.verdict_not_yet");
    if (details) details->SetComposed([problems] { return ReasonWords::List(problems); });
    return;
  }
  if (!figures || figures->GaveUp) {
    Show(verdictText, figures ? "editor.verdict_too_large" : "editor.verdict_checking");
    if (details) details->SetPlain("");
  } else if (figures->Par < 0) {
    Show(verdictText, "editor.verdict_cannot");
    Show(figuresText, "editor.dead_ends", {{"percent", Percent(figures->DeadEndShare())}});
  } else {
    Show(verdictText, "editor.verdict_clearable", {{"par", std::to_string(figures->Par)}});
    Show(figuresText, "editor.figures",
         {{"count", std::to_string(figures->ShortestSolutions)},
          {"dead", Percent(figures->DeadEndShare())},
          {"careful", Percent(figures->CarefulClearRate())}});
  }
}

void EditorController::PickKind(int index) {
  const int count = static_cast<int>(CellPalette::Kinds().size());
  // Wraps both ways. C++ keeps the sign of a remainder, hence the added count: with seven kinds,
  // -1 becomes (-1 + 7) % 7 = 6, and 7 becomes 0.
  S().Kind = (index % count + count) % count;
  for (std::size_t i = 0; i < paletteMarks.size(); ++i)
    if (paletteMarks[i]) paletteMarks[i]->SetActive(static_cast<int>(i) == S().Kind);
}

void EditorController::Edit(const std::function<void(StageDraft&)>& change) {
  Session& s = S();
  // The change works on a copy, so one that leaves the drawing equal costs no undo step, keeps the
  // message and does not restart the check.
  StageDraft changed = s.Draft;
  change(changed);
  if (changed == s.Draft) return;
  s.History.Record(s.Draft);
  s.Draft = std::move(changed);
  Say(nullptr);
  Refresh();
}

void EditorController::Resize(int columns, int rows) {
  Edit([columns, rows](StageDraft& draft) { draft.Resize(columns, rows); });
}

void EditorController::ChangeCloneLimit(int by) {
  Edit([by](StageDraft& draft) { draft.SetCloneLimit(draft.CloneLimit() + by); });
}

void EditorController::Clear() {
  Edit([](StageDraft& draft) { draft.Clear(); });
}

void EditorController::Undo() {
  // With nothing to undo, the message, the figures and a solution being shown all stay.
  if (!S().History.Undo(S().Draft)) return;
  Say(nullptr);
  Refresh();
}

void EditorController::Redo() {
  if (!S().History.Redo(S().Draft)) return;
  Say(nullptr);
  Refresh();
}

void EditorController::BeginStroke(int column, int row) {
  Session& s = S();
  StopSolution();
  // Kept from before the first cell is painted, so that EndStroke can record the whole stroke as
  // one undo step.
  strokeStart = s.Draft;
  const char chosen = CellPalette::Kinds()[static_cast<std::size_t>(s.Kind)].Glyph;
  // Decided once from the first cell and held for the whole stroke; choosing again at each cell
  // would make a drag over mixed cells paint some and empty others.
  strokeGlyph = s.Draft.At(column, row) == chosen ? CellPalette::EMPTY : chosen;
  ContinueStroke(column, row);
}

void EditorController::ContinueStroke(int column, int row) {
  if (!strokeStart) return;
  // Only the grid follows the stroke; labels, code and figures wait for EndStroke, so a drag does
  // not restart the check at each cell.
  if (S().Draft.Set(column, row, strokeGlyph) && grid) grid->Show(S().Draft);
}

void EditorController::EndStroke() {
  if (!strokeStart) return;
  Session& s = S();
  // Compares whole drawings: a drag that changed five cells gives one undo step and one Refresh,
  // and a stroke that changed nothing gives neither.
  const bool changed = *strokeStart != s.Draft;
  if (changed) s.History.Record(*strokeStart);
  strokeStart.reset();
  if (!changed) return;
  Say(nullptr);
  Refresh();
}

void EditorController::Play() {
  // Needs stage data but no figures, so a drawing can be tried while the check still runs or after
  // it found no solution.
  const std::optional<Game::Stage::StageData> data = S().Draft.ToStageData();
  if (!data) {
    Say(NotYet(S().Draft.Problems()));
    return;
  }
  CustomStage::Begin({*data, "", SceneName::Editor});
  TransitionManager::I()->PreLoad(SceneName::Game, false);
  TransitionManager::I()->AllowTransition();
}

void EditorController::ToggleSolution() {
  if (solution) {
    StopSolution();
    // The grid still shows the solution's board, so the drawing is put back.
    if (grid) grid->Show(S().Draft);
    return;
  }
  if (!figures || figures->Par < 0) {
    Say(Message(figures ? "editor.no_solution" : "editor.still_checking"));
    return;
  }
  // Held in a member because StepSolution starts the board again from it on each round.
  solutionData = S().Draft.ToStageData();
  if (!solutionData) return;
  solution.emplace(Game::Rules::Board::Start(*solutionData, STAGE_ID));
  solutionStep = 0;
  // A full interval first, so the starting position is seen before the first move.
  solutionTimer = SOLUTION_STEP;
  if (grid) grid->ShowBoard(S().Draft, *solution);
  Say(Message("editor.solution_is", {{"moves", figures->Solution}}));
}

// Does not redraw the grid; Refresh and ToggleSolution do that themselves.
void EditorController::StopSolution() {
  solution.reset();
  solutionData.reset();
}

void EditorController::StepSolution(float deltaTime) {
  if (!solution || !figures) return;
  solutionTimer -= deltaTime;
  if (solutionTimer > 0.0f) return;
  // Adding keeps the overshoot: a timer at -0.05 goes to 0.40, so the pace holds on uneven frames.
  // With three moves, three steps play them, the fourth puts the start back and the fifth plays
  // the first move again.
  solutionTimer += SOLUTION_STEP;
  if (solutionStep >= figures->Solution.size()) {
    // Rests on the cleared board for one step, then starts over.
    solution.emplace(Game::Rules::Board::Start(*solutionData, STAGE_ID));
    solutionStep = 0;
  } else if (const auto action = Game::Rules::ActionOf(figures->Solution[solutionStep++])) {
    solution->Play(*action);
  }
  if (grid) grid->ShowBoard(S().Draft, *solution);
}

// Saves only a drawing whose finished check found a solution, because that solution is stored with
// it. It fits the drawing since Refresh clears `figures` on each edit.
void EditorController::Save() {
  Session& s = S();
  if (!s.Draft.Problems().empty()) {
    Say(NotYet(s.Draft.Problems()));
    return;
  }
  if (!figures) {
    Say(Message("editor.save_later"));
    return;
  }
  if (figures->GaveUp || figures->Par < 0) {
    Say(Message(figures->GaveUp ? "editor.not_saved_large" : "editor.not_saved_cannot"));
    return;
  }
  std::string name =
      Game::Editor::UserStages::CleanName(nameField ? nameField->Text() : std::string(s.Name));
  // Cleaning can leave nothing of the typed name, so the empty case is tested after it.
  if (name.empty()) name = FreeName();
  if (const auto error = Game::Editor::UserStages::Save(name, s.Draft, figures->Solution)) {
    Say([reason = *error] { return ReasonWords::Text(reason); });
    return;
  }
  s.Name = name;
  // The field gets the name really used, as Update copies the field's text back into the session.
  if (nameField) nameField->SetText(name);
  Say(Message("editor.saved", {{"name", name}}));
}

void EditorController::OpenCodeWindow() {
  if (codeText)
    Engine::LocalizedText::Of(*codeText).SetPlain(Game::Editor::ShareCode::Encode(S().Draft));
  if (codeField) codeField->SetText("");
  if (codeMessageText) Engine::LocalizedText::Of(*codeMessageText).SetPlain("");
  Engine::Platform& platform = Engine::Runtime::Current().GetPlatform();
  if (copyButton) copyButton->SetActive(platform.CanShareText());
  if (pasteButton) pasteButton->SetActive(platform.CanReadClipboard());
  if (codeWindow) codeWindow->SetActive(true);
}

void EditorController::CloseCodeWindow() {
  // A field that kept the focus would leave AnyFieldFocused true and the cursor blocked after the
  // window has gone.
  if (codeField) codeField->Blur();
  if (codeWindow) codeWindow->SetActive(false);
}

void EditorController::OpenTypedCode() {
  if (!codeField) return;
  // A code that does not open leaves the window up, with the reason and the typed text still
  // there.
  if (OpenCode(codeField->Text())) CloseCodeWindow();
}

void EditorController::PasteCode() {
  const std::optional<std::string> text = Engine::Runtime::Current().GetPlatform().ClipboardText();
  if (!text) {
    Say(Message("editor.nothing_to_paste"));
    return;
  }
  if (OpenCode(*text)) {
    CloseCodeWindow();
    return;
  }
  // Only text that failed to open lands in the field, where it can be corrected. Decoding saw all
  // of it; the field gets at most MAX_LENGTH characters.
  if (codeField) codeField->SetText(text->substr(0, Game::Editor::ShareCode::MAX_LENGTH));
}

bool EditorController::OpenCode(const std::string& code) {
  const auto decoded = Game::Editor::ShareCode::Decode(code);
  if (const auto* error = std::get_if<Game::Editor::EditorReason>(&decoded)) {
    Say(CannotOpen(*error));
    return false;
  }
  Load(std::get<StageDraft>(decoded), "");
  // Load emptied the session's name, but Update would fill it again from the field if the old text
  // stayed.
  if (nameField) nameField->SetText("");
  Say(Message("editor.opened"));
  Refresh();
  return true;
}

void EditorController::CopyLink() {
  const std::string code = Game::Editor::ShareCode::Encode(S().Draft);
  // When sharing fails, the message carries the code itself, so the player can still read it.
  if (Engine::Runtime::Current().GetPlatform().ShareText(code, "s=" + code))
    Say(Message("editor.copied"));
  else
    Say(Message("editor.cannot_copy", {{"code", code}}));
}

void EditorController::Back() {
  TransitionManager::I()->PreLoad(SceneName::Title, false);
  TransitionManager::I()->AllowTransition();
}

bool EditorController::AnyFieldFocused() const {
  return (nameField && nameField->IsFocused()) || (codeField && codeField->IsFocused());
}

void EditorController::Update(float deltaTime) {
  if (auto report = runner.Poll()) {
    figures = std::move(report);
    ShowPanel();
  }
  StepSolution(deltaTime);
  Session& s = S();
  // A name still being typed is not taken over until the field loses the focus.
  if (nameField && !nameField->IsFocused()) s.Name = nameField->Text();
  if (cursor) {
    // Stored each frame, so that the next visit's OnStarted can put the cursor back.
    s.CursorColumn = cursor->Column();
    s.CursorRow = cursor->Row();
  }
}

}  // namespace Editor
