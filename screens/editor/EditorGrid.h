#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "game/editor/StageDraft.h"

namespace Engine {
class SceneObject;
class UiImage;
}  // namespace Engine
namespace Game::Rules {
class Board;
}

namespace Editor {

/// The editor's board: one square per cell of the draft, bottom-aligned in its rectangle, with
/// the room the clones may climb into shown above it. Touches and the mouse paint through it: a
/// press starts a stroke on the cell under it, a drag carries the stroke over the cells it
/// crosses, the release ends it. It can also show a board in play instead of the draft (the
/// solution being shown). Cells are rebuilt only when the grid's shape changes.
class EditorGrid : public Engine::Component, public Engine::PointerHandler {
 public:
  /// Layout units of the largest cell, so a small stage does not look blown up.
  static constexpr float MAX_CELL = 150.0f;

  /// What a stroke does: begin on a cell, go on over another, end.
  std::function<void(int column, int row)> onStrokeBegin;
  std::function<void(int column, int row)> onStrokeMove;
  std::function<void()> onStrokeEnd;
  /// Called before the cells are taken down for a new shape (what hangs on a cell moves off).
  std::function<void()> onRebuild;

  /// Draws `draft`; the cell at (`cursorColumn`, `cursorRow`) is the keyboard's.
  void Show(const Game::Editor::StageDraft& draft);
  /// Draws `board` (a stage of `draft`'s shape in play) over the draft's goals.
  void ShowBoard(const Game::Editor::StageDraft& draft, const Game::Rules::Board& board);
  /// The object of the cell at `column`, `row` (row 0 at the top of the stage), or null.
  Engine::SceneObject* CellObject(int column, int row) const;
  /// The cell under a layout point; false outside the stage's cells.
  bool CellAt(Engine::Vector2 layoutPoint, int& column, int& row) const;
  /// The shape drawn: the stage's columns and rows (the room above left out).
  int Columns() const { return columns; }
  int Rows() const { return rows; }
  /// The glyph each cell shows now, top row first (the room above the stage left out).
  const std::vector<std::string>& Shown() const { return shown; }

  void OnPointerDown(const Engine::PointerData& data) override;
  void OnPointerUp(const Engine::PointerData& data) override;
  void OnDrag(const Engine::PointerData& data) override;
  bool HandlesDrag() const override { return true; }

 private:
  struct Cell {
    Engine::Ref<Engine::SceneObject> object;
    Engine::Ref<Engine::UiImage> ground;
    Engine::Ref<Engine::UiImage> under;
    Engine::Ref<Engine::UiImage> over;
  };

  void Build(int columns, int rows, int headroom);
  /// Dresses cell `index` of the built grid; `character` is 0, 'O' (the owner) or 'c'.
  void Dress(int index, char glyph, char character, bool room);
  float CellSize() const;

  int columns = 0;
  int rows = 0;
  int headroom = 0;
  bool stroking = false;
  int lastColumn = -1;
  int lastRow = -1;
  std::vector<Cell> cells;
  std::vector<std::string> shown;
};

}  // namespace Editor
