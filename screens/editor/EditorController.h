#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/editor/EditHistory.h"
#include "game/editor/FigureRunner.h"
#include "game/editor/StageDraft.h"
#include "game/rules/Board.h"

namespace Engine {
class SceneObject;
class UiText;
class UiTextInput;
}  // namespace Engine

namespace Editor {

class EditorCursor;
class EditorGrid;

/// The stage editor: the drawing, its undo and redo, the palette, and beside it the figures the
/// solver finds after every edit (worked out behind the frames by a FigureRunner). Play tries the
/// drawing on the game screen; the drawing, its history and the chosen cell kind stay as they
/// were for the editor's next visit (class-wide). Every part is a button the pointer, a bound key
/// or the keyboard and gamepad cursor presses; the cursor also walks the grid's cells.
class EditorController : public Engine::Component {
 public:
  /// Seconds between two presses of the solution being shown.
  static constexpr float SOLUTION_STEP = 0.45f;
  /// The stage id drawings are played and checked under: one with the switch button.
  static constexpr int STAGE_ID = 4;

  // Scene data.
  EditorGrid* grid = nullptr;
  Engine::Ref<Engine::UiText> verdictText;
  Engine::Ref<Engine::UiText> figuresText;
  Engine::Ref<Engine::UiText> messageText;
  /// The same message inside the code window, which covers the panel.
  Engine::Ref<Engine::UiText> codeMessageText;
  Engine::Ref<Engine::UiText> widthText;
  Engine::Ref<Engine::UiText> heightText;
  Engine::Ref<Engine::UiText> clonesText;
  Engine::Ref<Engine::UiText> codeText;
  Engine::Ref<Engine::UiTextInput> nameField;
  Engine::Ref<Engine::UiTextInput> codeField;
  Engine::Ref<Engine::SceneObject> codeWindow;
  Engine::Ref<Engine::SceneObject> copyButton;
  /// Shown where the game may read the clipboard.
  Engine::Ref<Engine::SceneObject> pasteButton;
  /// The palette's buttons in the palette's order; the chosen one shows a mark.
  std::vector<Engine::Ref<Engine::SceneObject>> paletteMarks;
  /// The keyboard's and gamepad's place on the screen.
  EditorCursor* cursor = nullptr;

  // What the buttons do.
  void PickKind(int index);
  void Resize(int columns, int rows);
  void ChangeCloneLimit(int by);
  void Undo();
  void Redo();
  void Clear();
  void Play();
  void ToggleSolution();
  void Save();
  void OpenCodeWindow();
  void CloseCodeWindow();
  /// Opens the code typed into the code field.
  void OpenTypedCode();
  /// Puts the clipboard's text into the code field and opens it.
  void PasteCode();
  /// Opens `code`: its drawing replaces this one (an edit, so undo brings the old one back); a
  /// bad code only says why, and the drawing stays.
  bool OpenCode(const std::string& code);
  void CopyLink();
  void Back();

  /// A stroke over the grid: the chosen kind painted from `column`, `row` on. A press on a cell
  /// that already holds the chosen kind empties the cells of that stroke instead.
  void BeginStroke(int column, int row);
  void ContinueStroke(int column, int row);
  void EndStroke();

  /// What the editor holds, for its tests and for the game screen's return.
  static const Game::Editor::StageDraft& Draft();
  static int ChosenKind();
  /// Replaces the drawing (a saved stage opened, a code from the command line) as an edit.
  static void Load(const Game::Editor::StageDraft& draft, const std::string& name);
  /// Words of the catalogue put together when shown, and again when the language changes.
  using Words = std::function<std::string()>;
  /// A message for the next visit's panel (a code that would not open).
  static void Tell(Words message);
  /// Why `code` did not open, in the language in use when shown.
  static Words CannotOpen(const Game::Editor::EditorReason& reason);
  /// The latest figures, once worked out for the drawing as it stands.
  const std::optional<Game::Editor::StageFigures::Report>& Figures() const { return figures; }
  bool ShowingSolution() const { return solution.has_value(); }
  /// Forgets the drawing and everything with it.
  static void ResetForTests();
  /// Figures in frame slices instead of on the worker, for tests on simulated time.
  static void UseFrameSlicesForTests(bool slices) { frameSlicesForTests = slices; }

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void Update(float deltaTime) override;

 private:
  struct Session {
    /// The first drawing: a walk of four to a goal.
    Session();
    Game::Editor::StageDraft Draft;
    Game::Editor::EditHistory History;
    int Kind = 0;
    std::string Name;
    Words Message;
    int CursorColumn = 0;
    int CursorRow = 0;
  };
  static Session& S();

  /// An edit of the whole drawing (size, clone limit, clear): kept for undo when it changed.
  void Edit(const std::function<void(Game::Editor::StageDraft&)>& change);
  /// Everything that follows an edit: the grid, the labels, a new check.
  void Refresh();
  void ShowPanel();
  /// Shows `message` in the panel's message line and the code window's (empty words: nothing).
  void Say(const Words& message);
  bool AnyFieldFocused() const;
  void StepSolution(float deltaTime);
  void StopSolution();

  static inline std::optional<Session> session;
  static inline bool frameSlicesForTests = false;

  Game::Editor::FigureRunner runner;
  std::optional<Game::Editor::StageFigures::Report> figures;
  std::optional<Game::Editor::StageDraft> strokeStart;
  char strokeGlyph = '.';
  std::optional<Game::Rules::Board> solution;
  std::optional<Game::Stage::StageData> solutionData;
  std::size_t solutionStep = 0;
  float solutionTimer = 0.0f;
};

}  // namespace Editor
