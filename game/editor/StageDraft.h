#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/editor/EditorReason.h"
#include "game/stage/StageData.h"

namespace Game::Editor {

/// A stage as the editor holds it while it is drawn: a grid of map glyphs (top row first, as a
/// stage file writes them) and a clone limit. Any drawing is a draft, a broken one included;
/// Problems says what keeps it from being a stage, and ToStageData makes the record the game
/// plays from a sound one.
class StageDraft {
 public:
  /// The smallest grid the editor draws, and the largest the stage checks allow on a portrait
  /// screen (the rows and the clone limit together share TOWER_ROWS).
  static constexpr int MIN_COLUMNS = 3;
  static constexpr int MIN_ROWS = 2;
  static constexpr int MAX_COLUMNS = 9;
  static constexpr int TOWER_ROWS = 10;
  static constexpr int MAX_ROWS = TOWER_ROWS;
  static constexpr int MAX_CLONE_LIMIT = TOWER_ROWS - MIN_ROWS;

  /// A floor of walls under empty rows, the start at the left and a goal at the right.
  static StageDraft Blank(int columns, int rows, int cloneLimit);
  /// The draft of a loaded record.
  static StageDraft FromStageData(const Stage::StageData& data);
  /// The draft of a map's rows (top first) and a clone limit; nullopt when the rows are not a
  /// rectangle of known glyphs within the grid's bounds.
  static std::optional<StageDraft> FromRows(const std::vector<std::string>& rows, int cloneLimit);

  int Columns() const { return columns; }
  int Rows() const { return rows; }
  int CloneLimit() const { return cloneLimit; }
  /// The glyph at `column` (from the left) and `row` (from the top).
  char At(int column, int row) const;
  /// Paints one cell; false when it already held `glyph` or lies outside.
  bool Set(int column, int row, char glyph);
  /// Clamped to 0..MAX_CLONE_LIMIT.
  void SetCloneLimit(int limit);
  /// A new size within the bounds; the bottom-left corner stays where it is, new cells are empty.
  void Resize(int newColumns, int newRows);
  /// Every cell empty; size and clone limit stay.
  void Clear();

  /// The map rows, top first.
  std::vector<std::string> MapRows() const;
  /// What keeps the draft from being a stage (no start, more than one start, no goal, too
  /// large), in that order; empty for a sound draft.
  std::vector<EditorReason> Problems() const;
  /// The record of a sound draft (camera framed to hold every cell a character can reach);
  /// nullopt while Problems is not empty.
  std::optional<Stage::StageData> ToStageData() const;
  /// The stage file text, with `solution` recorded when given.
  std::string ToStageText(std::optional<std::string_view> solution) const;

  friend bool operator==(const StageDraft&, const StageDraft&) = default;

 private:
  StageDraft(int columns, int rows, int cloneLimit);
  int columns = MIN_COLUMNS;
  int rows = MIN_ROWS;
  int cloneLimit = 0;
  /// Row-major, top row first.
  std::string cells;
};

}  // namespace Game::Editor
