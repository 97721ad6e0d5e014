/*
 * Holds a drawing as one string of glyphs and converts it to and from the game's stage record,
 * plain map rows and stage file text. The draft counts rows from the top while the record counts
 * its cells from the bottom row up, so FromStageData flips them. In the other direction
 * ToStageData builds no record itself: it writes the file text and gives that to the stage file
 * loader.
 */
#include "game/editor/StageDraft.h"

#include <algorithm>
#include <sstream>

#include "game/editor/CellPalette.h"
#include "game/rules/CellKinds.h"
#include "game/stage/CameraFraming.h"
#include "game/stage/StageFileLoader.h"

namespace Game::Editor {

namespace {

// The text an editor stage is written under; only errors name it.
constexpr std::string_view DRAFT_PATH = "(editor)";

// A whole number gets a decimal part, so 3 is written as "3.0" while 1.5 stays as it is.
std::string Number(float value) {
  std::ostringstream text;
  text << value;
  std::string out = text.str();
  if (out.find('.') == std::string::npos) out += ".0";
  return out;
}

}  // namespace

// Takes the size as given: Blank, Resize and FromRows bring it within the bounds first, while
// FromStageData passes on the record's own.
StageDraft::StageDraft(int columns, int rows, int cloneLimit)
    : columns(columns),
      rows(rows),
      cloneLimit(cloneLimit),
      cells(static_cast<std::size_t>(columns * rows), CellPalette::EMPTY) {}

StageDraft StageDraft::Blank(int columns, int rows, int cloneLimit) {
  StageDraft draft(std::clamp(columns, MIN_COLUMNS, MAX_COLUMNS),
                   std::clamp(rows, MIN_ROWS, MAX_ROWS),
                   std::clamp(cloneLimit, 0, MAX_CLONE_LIMIT));
  // The smallest grid has 2 rows and 3 columns, so there is always a row above the floor, and the
  // start and the goal never share a cell.
  const int floor = draft.rows - 1;
  for (int c = 0; c < draft.columns; ++c) draft.Set(c, floor, '#');
  draft.Set(0, floor - 1, 'S');
  draft.Set(draft.columns - 1, floor - 1, 'G');
  return draft;
}

StageDraft StageDraft::FromStageData(const Stage::StageData& data) {
  StageDraft draft(data.Size.x, data.Size.y, data.CloneLimit);
  for (int idx = 0; idx < data.Size.x * data.Size.y; ++idx) {
    const int column = idx % data.Size.x;
    // With 5 columns and 4 rows, idx 7 is column 2 of the second row from the bottom, which is row
    // 4 - 1 - 1 = 2 from the top.
    const int row = data.Size.y - 1 - idx / data.Size.x;
    const Rules::CellKind ground = data.BlockDataList[static_cast<std::size_t>(idx)];
    const bool start = idx == data.StartBlockIdx;
    const bool goal = std::find(data.GoalBlockIdxList.begin(), data.GoalBlockIdxList.end(), idx) !=
                      data.GoalBlockIdxList.end();
    // The record keeps start and goals apart from the ground. A marked cell takes the glyph of the
    // palette row whose two flags both match, and keeps its ground's glyph when no row does.
    char glyph = Rules::CellKinds::Of(ground).Glyph;
    // The marks stand on empty ground.
    for (const CellPalette::Kind& kind : CellPalette::Kinds())
      if ((start || goal) && kind.IsStart == start && kind.IsGoal == goal) glyph = kind.Glyph;
    draft.cells[static_cast<std::size_t>(row * draft.columns + column)] = glyph;
  }
  return draft;
}

std::optional<StageDraft> StageDraft::FromRows(const std::vector<std::string>& rows,
                                               int cloneLimit) {
  const int height = static_cast<int>(rows.size());
  if (height < MIN_ROWS || height > MAX_ROWS || cloneLimit < 0 || cloneLimit > MAX_CLONE_LIMIT)
    return std::nullopt;
  // The height test has already turned away an empty list, so front() has a row to return.
  const int width = static_cast<int>(rows.front().size());
  if (width < MIN_COLUMNS || width > MAX_COLUMNS) return std::nullopt;
  StageDraft draft(width, height, cloneLimit);
  for (int r = 0; r < height; ++r) {
    if (static_cast<int>(rows[static_cast<std::size_t>(r)].size()) != width) return std::nullopt;
    for (int c = 0; c < width; ++c) {
      const char glyph = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (!CellPalette::Find(glyph)) return std::nullopt;
      draft.cells[static_cast<std::size_t>(r * width + c)] = glyph;
    }
  }
  return draft;
}

char StageDraft::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return CellPalette::EMPTY;
  return cells[static_cast<std::size_t>(row * columns + column)];
}

// A glyph the palette does not have is refused as well. Repainting a cell with its own glyph
// counts as no change, so the result tells a caller whether there was an edit to record.
bool StageDraft::Set(int column, int row, char glyph) {
  if (column < 0 || row < 0 || column >= columns || row >= rows || !CellPalette::Find(glyph))
    return false;
  char& cell = cells[static_cast<std::size_t>(row * columns + column)];
  if (cell == glyph) return false;
  cell = glyph;
  return true;
}

void StageDraft::SetCloneLimit(int limit) {
  cloneLimit = std::clamp(limit, 0, MAX_CLONE_LIMIT);
}

void StageDraft::Resize(int newColumns, int newRows) {
  newColumns = std::clamp(newColumns, MIN_COLUMNS, MAX_COLUMNS);
  newRows = std::clamp(newRows, MIN_ROWS, MAX_ROWS);
  // Cells are copied into a second draft because a new width moves every row's offset. Growing
  // from 4 to 6 rows takes the old bottom row 3 to row 5 and leaves rows 0 and 1 empty; shrinking
  // cuts rows from the top and columns from the right.
  StageDraft resized(newColumns, newRows, cloneLimit);
  // Rows count from the bottom here, so the floor a stage stands on stays under it.
  for (int fromBottom = 0; fromBottom < std::min(rows, newRows); ++fromBottom)
    for (int c = 0; c < std::min(columns, newColumns); ++c)
      resized.cells[static_cast<std::size_t>((newRows - 1 - fromBottom) * newColumns + c)] =
          At(c, rows - 1 - fromBottom);
  *this = std::move(resized);
}

void StageDraft::Clear() {
  std::fill(cells.begin(), cells.end(), CellPalette::EMPTY);
}

std::vector<std::string> StageDraft::MapRows() const {
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r)
    out.push_back(
        cells.substr(static_cast<std::size_t>(r * columns), static_cast<std::size_t>(columns)));
  return out;
}

std::vector<EditorReason> StageDraft::Problems() const {
  int starts = 0;
  int goals = 0;
  for (const char glyph : cells) {
    const CellPalette::Kind* kind = CellPalette::Find(glyph);
    starts += kind && kind->IsStart ? 1 : 0;
    goals += kind && kind->IsGoal ? 1 : 0;
  }
  using Code = EditorReason::Code;
  std::vector<EditorReason> problems;
  if (starts == 0) problems.emplace_back(Code::NoStart);
  if (starts > 1) problems.emplace_back(Code::MoreThanOneStart);
  if (goals == 0) problems.emplace_back(Code::NoGoal);
  // Resize and SetCloneLimit each clamp their own value only, so the shared limit is tested here:
  // 7 rows with 3 clones just fit, with 4 they do not.
  if (rows + cloneLimit > TOWER_ROWS) problems.emplace_back(Code::TooLarge);
  return problems;
}

std::optional<Stage::StageData> StageDraft::ToStageData() const {
  if (!Problems().empty()) return std::nullopt;
  // A drawing thus meets the same parser as a stage file. The parser may still refuse a draft in
  // which Problems found nothing, and that gives nullopt too.
  auto parsed = Stage::StageFileLoader::ParseStage(ToStageText(std::nullopt), DRAFT_PATH);
  if (!parsed.Ok()) return std::nullopt;
  return parsed.Stage->Data;
}

std::string StageDraft::ToStageText(std::optional<std::string_view> solution) const {
  // Framed for the tallest tower the clones can build, so no reachable cell is ever cut off.
  Stage::StageData shape;
  shape.Size = {columns, rows};
  shape.CloneLimit = cloneLimit;
  // The height passed is the top row counted from 0 plus one for each clone: 6 rows and a limit of
  // 2 give 7.
  const Stage::CameraFraming::Framing framing =
      Stage::CameraFraming::Suggest(shape, rows - 1 + cloneLimit);
  std::string text = "clone_limit = " + std::to_string(cloneLimit) + "\n";
  text += "camera_offset = [" + Number(framing.Offset.x) + ", " + Number(framing.Offset.y) + "]\n";
  text += "camera_size_offset = " + Number(framing.SizeOffset) + "\n";
  if (solution) text += "solution = \"" + std::string(*solution) + "\"\n";
  text += "map = \"\"\"\n";
  for (const std::string& row : MapRows()) text += row + "\n";
  text += "\"\"\"\n";
  return text;
}

}  // namespace Game::Editor
