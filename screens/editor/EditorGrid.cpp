/*
 * Draws a stage draft, or a board being played on it, as cells with a ground and two sprite
 * layers, and turns pointer positions into strokes. Show and ShowBoard both call Build, which
 * remakes the cells only when the shape changes, and then Dress each cell. Cells are stored row by
 * row, with the clones' room above the stage, while the public rows count from the stage's top;
 * `headroom` converts between the two. Strokes leave through callbacks, so the grid never changes
 * the draft itself.
 */
#include "screens/editor/EditorGrid.h"

#include <algorithm>
#include <cmath>

#include "common/UiPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/editor/CellPalette.h"
#include "game/rules/Board.h"

namespace Editor {

namespace {

using Game::Editor::CellPalette;

constexpr Engine::Color STAGE_GROUND{0.80f, 0.92f, 0.97f, 1.0f};
constexpr Engine::Color STAGE_GROUND_ALT{0.74f, 0.88f, 0.95f, 1.0f};
// The clones' room above the stage: the sky itself, a shade darker, never painted.
constexpr Engine::Color ROOM_GROUND{0.50f, 0.76f, 0.88f, 1.0f};
// Square cells keep a hairline of sky between them, so the grid reads as cells.
constexpr float GAP = 4.0f;
constexpr const char* OWNER_SPRITE = "blob_owner_idle";
constexpr const char* CLONE_SPRITE = "blob_clone_idle";

// Stretches over the parent, smaller by `inset` in total along each axis. It takes no raycasts, so
// the layers do not catch presses meant for the grid.
Engine::UiImage& Layer(Engine::SceneObject& parent, const char* name, float inset) {
  Engine::SceneObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({-inset, -inset});
  auto& image = object.AddComponent<Engine::UiImage>();
  image.RaycastTarget = false;
  return image;
}

// An empty or unknown name hides the layer, so a reused cell does not keep its former sprite.
void ShowSprite(Engine::UiImage& image, std::string_view sprite) {
  const Engine::Sprite* found =
      sprite.empty() ? nullptr : Engine::SpriteLibrary::Find(std::string(sprite));
  image.SetSprite(found);
  image.Object().SetActive(found != nullptr);
}

}  // namespace

float EditorGrid::CellSize() const {
  const auto* rect = Object().GetComponent<Engine::RectTransform>();
  if (!rect || columns == 0) return 0.0f;
  const Engine::Vector2 size = rect->Size();
  // The tighter direction decides: an area of 600 by 400 with 10 columns, 5 rows and 3 of headroom
  // gives min(60, 50), so 50 unless MAX_CELL is smaller.
  return std::min({size.x / static_cast<float>(columns),
                   size.y / static_cast<float>(rows + headroom), MAX_CELL});
}

void EditorGrid::Build(int newColumns, int newRows, int newHeadroom) {
  // Most edits keep the shape and reuse the cells; only a new size or clone limit goes further.
  if (newColumns == columns && newRows == rows && newHeadroom == headroom && !cells.empty()) return;
  // Has to run before the cells are destroyed, so that whatever hangs on one can be moved away.
  if (onRebuild) onRebuild();
  for (Cell& cell : cells)
    if (cell.object) cell.object->Destroy();
  cells.clear();
  // Set before CellSize, which divides by these counts.
  columns = newColumns;
  rows = newRows;
  headroom = newHeadroom;
  const float size = CellSize();
  const auto* area = Object().GetComponent<Engine::RectTransform>();
  const float bottom = -area->Size().y * 0.5f;
  // Top row of the room first, then the stage's rows from the top: the order Shown reads.
  for (int r = 0; r < headroom + rows; ++r)
    for (int c = 0; c < columns; ++c) {
      Engine::SceneObject& object = Object().CreateChild("Cell");
      auto& rect = object.AddComponent<Engine::RectTransform>();
      rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect.SetSizeDelta({size - GAP, size - GAP});
      const float fromBottom = static_cast<float>(headroom + rows - 1 - r);
      // Centred across and resting on the bottom edge: five columns of size 100 have their middles
      // from -200 to 200, and the lowest row's middle is half a cell above the edge.
      rect.SetAnchoredPosition(
          {(static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * size,
           bottom + (fromBottom + 0.5f) * size});
      auto& ground = object.AddComponent<Engine::UiImage>(Engine::SpriteLibrary::Find("white"));
      ground.RaycastTarget = false;
      Cell cell;
      cell.object = &object;
      cell.ground = &ground;
      cell.under = &Layer(object, "Under", 0.0f);
      cell.over = &Layer(object, "Over", size * 0.15f);
      cells.push_back(cell);
    }
}

// `index` counts the room's rows too, and a `character` of 0 means nobody stands there.
void EditorGrid::Dress(int index, char glyph, char character, bool room) {
  Cell& cell = cells[static_cast<std::size_t>(index)];
  const int column = index % columns;
  const int row = index / columns;
  cell.ground->SetColor(room                      ? ROOM_GROUND
                        : (column + row) % 2 == 0 ? STAGE_GROUND
                                                  : STAGE_GROUND_ALT);
  const CellPalette::Kind* kind = CellPalette::Find(glyph);
  const CellPalette::Kind* goal = CellPalette::Find('G');
  // A start shows its character standing on what the cell is besides (a goal, or nothing).
  std::string_view under;
  if (kind && !kind->IsStart) under = kind->Sprite;
  // A start that is also a goal shows the goal beneath its character, so neither is lost.
  if (kind && kind->IsStart && kind->IsGoal && goal) under = goal->Sprite;
  ShowSprite(*cell.under, under);
  std::string_view over;
  // A character from the board comes before the start's own sprite.
  if (character)
    over = character == 'O' ? OWNER_SPRITE : CLONE_SPRITE;
  else if (kind && kind->IsStart)
    over = kind->Sprite;
  ShowSprite(*cell.over, over);
}

void EditorGrid::Show(const Game::Editor::StageDraft& draft) {
  Build(draft.Columns(), draft.Rows(), draft.CloneLimit());
  shown = draft.MapRows();
  for (int r = 0; r < headroom + rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const bool room = r < headroom;
      // Room rows have no place in the draft and are drawn empty. With a headroom of 2, grid row 2
      // reads draft row 0.
      Dress(r * columns + c, room ? CellPalette::EMPTY : draft.At(c, r - headroom), 0, room);
    }
}

void EditorGrid::ShowBoard(const Game::Editor::StageDraft& draft, const Game::Rules::Board& board) {
  Build(draft.Columns(), draft.Rows(), draft.CloneLimit());
  const std::vector<std::string> boardRows = board.Rows();
  // The board's rows end with the stage's; its top two rows of room are not drawn.
  const int skip = static_cast<int>(boardRows.size()) - (headroom + rows);
  shown.clear();
  for (int r = 0; r < headroom + rows; ++r) {
    const std::string& line = boardRows[static_cast<std::size_t>(std::max(0, r + skip))];
    const bool room = r < headroom;
    std::string text;
    for (int c = 0; c < columns; ++c) {
      const char at = line[static_cast<std::size_t>(c)];
      const char character = at == 'O' || at == 'c' ? at : 0;
      const char terrain = room ? CellPalette::EMPTY : draft.At(c, r - headroom);
      const CellPalette::Kind* kind = CellPalette::Find(terrain);
      // The start's own glyph only marks where the character began: the board says where it is.
      char glyph = terrain;
      // Left as it is, the start would draw a second character where the first one began.
      if (kind && kind->IsStart) glyph = kind->IsGoal ? 'G' : CellPalette::EMPTY;
      Dress(r * columns + c, glyph, character, room);
      text += character ? character : glyph;
    }
    // `shown` holds the stage's rows only, with a character written over the terrain it stands on.
    if (!room) shown.push_back(text);
  }
}

Engine::SceneObject* EditorGrid::CellObject(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
  // With a headroom of 2 and five columns, column 3 of row 1 is cell (1 + 2) * 5 + 3 = 18.
  const std::size_t index = static_cast<std::size_t>((row + headroom) * columns + column);
  return index < cells.size() ? cells[index].object.Get() : nullptr;
}

// The outputs are written only on success. Points over the clones' room are refused like those
// outside the grid, so a stroke cannot reach it.
bool EditorGrid::CellAt(Engine::Vector2 layoutPoint, int& column, int& row) const {
  const auto* rect = Object().GetComponent<Engine::RectTransform>();
  const float size = CellSize();
  if (!rect || size <= 0.0f) return false;
  const Engine::Vector2 local = rect->LayoutToLocal(layoutPoint);
  const float bottom = -rect->Size().y * 0.5f;
  // Undoes Build's placing: with five columns of size 100, x = -130 gives -1.3 + 2.5 = 1.2, so
  // column 1. Floor matters just left of the grid, where a plain cast would turn -0.2 into column
  // 0.
  const int c = static_cast<int>(std::floor(local.x / size + static_cast<float>(columns) * 0.5f));
  const int fromBottom = static_cast<int>(std::floor((local.y - bottom) / size));
  if (c < 0 || c >= columns || fromBottom < 0 || fromBottom >= rows) return false;
  column = c;
  // Heights count up from the bottom but rows count down from the top: of four rows, the lowest is
  // row 3.
  row = rows - 1 - fromBottom;
  return true;
}

void EditorGrid::OnPointerDown(const Engine::PointerData& data) {
  int column = 0;
  int row = 0;
  if (!CellAt(data.Position, column, row)) return;
  // Only a press on a stage cell starts a stroke; drags and releases that follow any other press
  // are ignored.
  stroking = true;
  lastColumn = column;
  lastRow = row;
  if (onStrokeBegin) onStrokeBegin(column, row);
}

void EditorGrid::OnDrag(const Engine::PointerData& data) {
  int column = 0;
  int row = 0;
  // Leaving the grid does not end the stroke; it goes on when the pointer comes back over a cell.
  if (!stroking || !CellAt(data.Position, column, row)) return;
  // Several drag events can fall in one cell, and only the first is passed on.
  if (column == lastColumn && row == lastRow) return;
  lastColumn = column;
  lastRow = row;
  if (onStrokeMove) onStrokeMove(column, row);
}

void EditorGrid::OnPointerUp(const Engine::PointerData&) {
  // The position is not looked at, so a stroke also ends when the pointer is released outside the
  // grid.
  if (!stroking) return;
  stroking = false;
  if (onStrokeEnd) onStrokeEnd();
}

}  // namespace Editor
