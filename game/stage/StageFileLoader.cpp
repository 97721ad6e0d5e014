/*
 * Turns TOML text into stage records, collecting problems along the way so that one run can report
 * several. A stage's text goes through a StageParser, which reads key after key into one StageFile
 * and hands it out only if no error was added. A catalogue is read by walking its list, loading a
 * stage file per accepted entry and gathering records and errors in one result, which is emptied
 * of stages if anything failed. The Load functions only add reading the file, so text held in
 * memory takes the same path as text on disk.
 */
#include "game/stage/StageFileLoader.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>

#include "engine/assets/CatalogueEntry.h"
#include "engine/assets/TomlFile.h"
#include "game/rules/CellKinds.h"

namespace Game::Stage {
namespace {

using Engine::TomlFile;
using Error = StageFileLoader::Error;

// Stream formatting drops trailing zeros: a limit of 64.0 appears as "64" in a message, where
// std::to_string would give "64.000000".
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The article is part of the name because callers put it straight after "not" in their messages.
std::string_view TypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a float";
    case toml::node_type::boolean:
      return "a boolean";
    default:
      return "a date or time";
  }
}

// The line of the text on which the first map row stands. TOML drops a newline right after
// the opening quotes of a multi-line string, so then the rows begin one line further down.
int FirstRowLine(std::string_view text, const toml::source_region& where) {
  // Walks to the offset where the value's line starts; npos means that the text ran out of lines
  // first, and the value's own line is then the answer.
  std::size_t lineStart = 0;
  for (std::uint32_t line = 1; line < where.begin.line && lineStart != std::string_view::npos;
       ++line) {
    lineStart = text.find('\n', lineStart);
    if (lineStart != std::string_view::npos) {
      ++lineStart;
    }
  }
  const auto begin = static_cast<int>(where.begin.line);
  if (lineStart == std::string_view::npos) {
    return begin;
  }
  // Source columns count from 1. In a line `map = """` the quotes are at column 7, which is offset
  // 6 from the start of the line.
  const std::size_t quotes = lineStart + where.begin.column - 1;
  if (quotes + 3 > text.size()) {
    return begin;
  }
  // Only the two triple-quoted forms can span lines; a value in single-line quotes has its row on
  // the line of the key.
  const std::string_view opening = text.substr(quotes, 3);
  if (opening != "\"\"\"" && opening != "'''") {
    return begin;
  }
  std::size_t after = quotes + 3;
  // A Windows line ending puts a carriage return before the newline; both belong to the one line
  // break that is dropped.
  if (after < text.size() && text[after] == '\r') {
    ++after;
  }
  return (after < text.size() && text[after] == '\n') ? begin + 1 : begin;
}

// The marks a map puts on an empty cell; every other glyph is a kind of ground (CellKinds).
constexpr char START_MARK = 'S';
constexpr char GOAL_MARK = 'G';
// One character has to stand for both marks, since a cell has room for only one glyph.
constexpr char START_ON_GOAL_MARK = '*';

// Every glyph a map may hold, for the error that meets any other.
std::string Glyphs() {
  std::string glyphs;
  // Taken from the kinds table, so a kind added there shows up in the message without a change
  // here.
  for (const Rules::CellKinds::Traits& kind : Rules::CellKinds::All()) {
    glyphs.push_back(kind.Glyph);
    glyphs.push_back(' ');
  }
  // The chain must begin with the string: adding two chars first would sum their codes instead of
  // joining them.
  return glyphs + START_MARK + ' ' + GOAL_MARK + ' ' + START_ON_GOAL_MARK;
}

// Returns at least one row, so callers may use front() unchecked. "ab\ncd\n" splits into "ab",
// "cd" and an empty row, which is then dropped.
std::vector<std::string> SplitRows(const std::string& map) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  // The bound includes size() so that an empty map, or the text after a final newline, still
  // yields a row. The last pass sets start to size() + 1, which ends the loop.
  while (start <= map.size()) {
    std::size_t end = map.find('\n', start);
    if (end == std::string::npos) {
      end = map.size();
    }
    std::string row = map.substr(start, end - start);
    if (!row.empty() && row.back() == '\r') {
      row.pop_back();
    }
    rows.push_back(std::move(row));
    start = end + 1;
  }
  // The closing quotes usually sit on a line of their own, which leaves one empty last row.
  if (rows.size() > 1 && rows.back().empty()) {
    rows.pop_back();
  }
  return rows;
}

// Holds the state of one parse. Parse() moves the stage and the errors out, so an instance serves
// for a single call.
class StageParser {
 public:
  StageParser(std::string_view text, std::string_view path) : text(text), path(path) {}

  StageFileLoader::StageResult Parse() {
    StageFileLoader::StageResult result;
    toml::table table;
    // A syntax error leaves no table to read, so it is the only error reported for the text.
    if (auto error = TomlFile::Parse(text, path, table)) {
      errors.push_back(std::move(*error));
      result.Errors = std::move(errors);
      return result;
    }

    stage.Path = std::string(path);
    for (auto&& [key, node] : table) {
      if (KNOWN_KEYS.count(std::string(key.str())) == 0) {
        AddError(TomlFile::LineOf(key), "unknown key '" + std::string(key.str()) + "'");
      }
    }
    // Each reader reports its own problem and returns, leaving its field at the default, so the
    // readers after it still run and add theirs.
    ReadCloneLimit(table);
    ReadCameraOffset(table);
    ReadCameraSizeOffset(table);
    ReadMap(table);
    ReadSwitchButton(table);
    ReadSolution(table);
    ReadNote(table);

    // The invariants are tested only on a completely read record; after a failed read they would
    // complain about fields that were never filled.
    if (errors.empty()) {
      for (const std::string& reason : StageFileLoader::CheckInvariants(stage.Data)) {
        AddError(stage.MapLine, reason);
      }
    }
    if (errors.empty()) {
      result.Stage = std::move(stage);
    }
    result.Errors = std::move(errors);
    return result;
  }

 private:
  // A key that gets a reader must be listed here too, or the files that use it are refused as
  // having an unknown key.
  inline static const std::set<std::string> KNOWN_KEYS = {
      "clone_limit", "camera_offset", "camera_size_offset", "map", "switch_button",
      "solution",    "note"};

  void AddError(int line, std::string reason) {
    errors.push_back({std::string(path), line, std::move(reason)});
  }

  const toml::node* Require(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
      AddError(0, "missing key '" + std::string(key) + "'");
    }
    return node;
  }

  void Mistyped(const toml::node& node, std::string_view key, std::string_view expected) {
    AddError(TomlFile::LineOf(node), "'" + std::string(key) + "' must be " + std::string(expected) +
                                         ", not " + std::string(TypeName(node)));
  }

  void ReadCloneLimit(const toml::table& table) {
    const toml::node* node = Require(table, "clone_limit");
    if (node == nullptr) {
      return;
    }
    // Strict on purpose of the type: 3.0 is a float in TOML and is refused, although its value is
    // whole.
    if (!node->is_integer()) {
      Mistyped(*node, "clone_limit", "an integer");
      return;
    }
    const std::int64_t value = node->as_integer()->get();
    // Both bounds are tested on the 64-bit value, before the cast below, so a huge number cannot
    // wrap into the valid range.
    if (value < 0) {
      AddError(TomlFile::LineOf(*node),
               "'clone_limit' must not be negative (it is " + std::to_string(value) + ")");
    } else if (value > StageFileLoader::MAX_CLONE_LIMIT) {
      AddError(TomlFile::LineOf(*node), "'clone_limit' " + std::to_string(value) +
                                            " is above the largest " +
                                            std::to_string(StageFileLoader::MAX_CLONE_LIMIT));
    } else {
      stage.Data.CloneLimit = static_cast<std::int32_t>(value);
    }
  }

  void ReadCameraOffset(const toml::table& table) {
    const toml::node* node = Require(table, "camera_offset");
    if (node == nullptr) {
      return;
    }
    const toml::array* pair = node->as_array();
    // The order matters: the null test guards size(), and the size test guards the two element
    // accesses. Integers count as numbers here, so [0, 1.5] is accepted.
    if (pair == nullptr || pair->size() != 2 || !(*pair)[0].is_number() ||
        !(*pair)[1].is_number()) {
      Mistyped(*node, "camera_offset", "an array of two numbers [x, y]");
      return;
    }
    for (const double v :
         {(*pair)[0].value<double>().value_or(0.0), (*pair)[1].value<double>().value_or(0.0)}) {
      // The comparison is negated because nan compares false with everything; infinity fails it as
      // well. The first bad number ends the check, so a pair gives at most one error.
      if (!(std::fabs(v) <= StageFileLoader::MAX_CAMERA_OFFSET)) {
        AddError(TomlFile::LineOf(*node), "'camera_offset' must hold numbers from -" +
                                              Number(StageFileLoader::MAX_CAMERA_OFFSET) + " to " +
                                              Number(StageFileLoader::MAX_CAMERA_OFFSET) +
                                              ", not " + Number(v));
        return;
      }
    }
    stage.Data.CameraPosOffset = {static_cast<float>((*pair)[0].value<double>().value_or(0.0)),
                                  static_cast<float>((*pair)[1].value<double>().value_or(0.0))};
  }

  void ReadCameraSizeOffset(const toml::table& table) {
    const toml::node* node = Require(table, "camera_size_offset");
    if (node == nullptr) {
      return;
    }
    if (!node->is_number()) {
      Mistyped(*node, "camera_size_offset", "a number");
      return;
    }
    const double value = node->value<double>().value_or(0.0);
    // Negated so that nan fails too.
    if (!(value >= StageFileLoader::MIN_CAMERA_SIZE_OFFSET &&
          value <= StageFileLoader::MAX_CAMERA_SIZE_OFFSET)) {
      AddError(TomlFile::LineOf(*node),
               "'camera_size_offset' must be a number from " +
                   Number(StageFileLoader::MIN_CAMERA_SIZE_OFFSET) + " to " +
                   Number(StageFileLoader::MAX_CAMERA_SIZE_OFFSET) + ", not " + Number(value));
      return;
    }
    stage.Data.CameraSizeOffset = static_cast<float>(value);
  }

  void ReadMap(const toml::table& table) {
    const toml::node* node = Require(table, "map");
    if (node == nullptr) {
      return;
    }
    // Set before the type check, because later errors about the map as a whole, including broken
    // invariants, point at this line.
    stage.MapLine = TomlFile::LineOf(*node);
    if (!node->is_string()) {
      Mistyped(*node, "map", "a string");
      return;
    }
    const std::vector<std::string> rows = SplitRows(node->as_string()->get());
    const int firstLine = FirstRowLine(text, node->source());
    if (rows.front().empty()) {
      AddError(firstLine, "the map's first row is empty");
      return;
    }
    // Checked before the grid is allocated: a runaway row must not cost memory.
    if (rows.front().size() > StageFileLoader::MAX_MAP_SIDE ||
        rows.size() > StageFileLoader::MAX_MAP_SIDE) {
      AddError(firstLine, "the map is " + std::to_string(rows.front().size()) + " x " +
                              std::to_string(rows.size()) + " cells; the largest is " +
                              std::to_string(StageFileLoader::MAX_MAP_SIDE) + " x " +
                              std::to_string(StageFileLoader::MAX_MAP_SIDE));
      return;
    }
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());

    StageData& data = stage.Data;
    // The first row fixes the width that the other rows must match.
    data.Size = {width, height};
    data.BlockDataList.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                              Rules::CellKind::Empty);
    int startCount = 0;
    int startLine = 0;
    bool mapBroken = false;
    for (int r = 0; r < height; ++r) {
      const std::string& row = rows[static_cast<std::size_t>(r)];
      const int line = firstLine + r;
      // A row of another width is skipped whole, as its columns would not line up with the grid;
      // later rows are still checked so that their errors show too.
      if (static_cast<int>(row.size()) != width) {
        AddError(line, "map row " + std::to_string(r + 1) + " is " + std::to_string(row.size()) +
                           " cells wide, the first row is " + std::to_string(width));
        mapBroken = true;
        continue;
      }
      // Rows are written top to bottom but counted from the bottom.
      const int stageRow = height - 1 - r;
      for (int column = 0; column < width; ++column) {
        // In a map 3 wide and 2 high, the last cell of the top row has r = 0, stageRow = 1 and
        // column = 2, giving index 1 * 3 + 2 = 5; the bottom left cell gets 0.
        const int idx = stageRow * width + column;
        const char cell = row[static_cast<std::size_t>(column)];
        // Ground glyphs are tried first and end the cell's handling. Start and goal marks fall
        // through and leave the cell at the Empty it was filled with.
        if (const std::optional<Rules::CellKind> kind = Rules::CellKinds::ByGlyph(cell)) {
          data.BlockDataList[static_cast<std::size_t>(idx)] = *kind;
          continue;
        }
        // '*' sets both flags, so its index goes into the goal list and becomes the start as well.
        const bool goal = cell == GOAL_MARK || cell == START_ON_GOAL_MARK;
        const bool start = cell == START_MARK || cell == START_ON_GOAL_MARK;
        if (!goal && !start) {
          AddError(line, "unknown map character '" + std::string(1, cell) + "' in row " +
                             std::to_string(r + 1) + ", column " + std::to_string(column + 1) +
                             " (use " + Glyphs() + ")");
          mapBroken = true;
          continue;
        }
        if (goal) data.GoalBlockIdxList.push_back(idx);
        if (start) {
          ++startCount;
          // Reported once, at the second start; further ones add no error. startLine still holds
          // the first start's line here because it is updated only afterwards.
          if (startCount == 2) {
            AddError(line, "a second start in map row " + std::to_string(r + 1) +
                               " (the first is on line " + std::to_string(startLine) + ")");
          }
          startLine = line;
          data.StartBlockIdx = idx;
        }
      }
    }
    // A skipped row or an unknown character may have hidden the start or a goal, so claiming that
    // one is missing would mislead.
    if (mapBroken) {
      return;
    }
    // Rows were read top down; the record lists goals in origin-index order.
    std::sort(data.GoalBlockIdxList.begin(), data.GoalBlockIdxList.end());
    if (startCount == 0) {
      AddError(stage.MapLine, "the map has no start (S or *)");
    }
    if (data.GoalBlockIdxList.empty()) {
      AddError(stage.MapLine, "the map has no goal (G or *)");
    }
  }

  void ReadSwitchButton(const toml::table& table) {
    const toml::node* node = table.get("switch_button");
    if (node == nullptr) {
      return;
    }
    if (!node->is_boolean()) {
      Mistyped(*node, "switch_button", "true or false");
      return;
    }
    // Without the key the method returns early and the record keeps its default for this field.
    stage.Data.SwitchButton = node->as_boolean()->get();
  }

  void ReadSolution(const toml::table& table) {
    const toml::node* node = table.get("solution");
    if (node == nullptr) {
      return;
    }
    stage.SolutionLine = TomlFile::LineOf(*node);
    if (!node->is_string()) {
      Mistyped(*node, "solution", "a string");
      return;
    }
    const std::string& solution = node->as_string()->get();
    // An empty string passes, since it holds no letter outside the set; Solution is then set but
    // empty.
    if (solution.find_first_not_of("LRCS") != std::string::npos) {
      AddError(TomlFile::LineOf(*node), "'solution' may only hold the letters L, R, C and S");
      return;
    }
    stage.Solution = solution;
  }

  void ReadNote(const toml::table& table) {
    const toml::node* node = table.get("note");
    if (node == nullptr) {
      return;
    }
    stage.NoteLine = TomlFile::LineOf(*node);
    if (!node->is_string()) {
      Mistyped(*node, "note", "a string");
      return;
    }
    const std::string& note = node->as_string()->get();
    if (note.find('\n') != std::string::npos) {
      AddError(TomlFile::LineOf(*node), "'note' must be one line");
      return;
    }
    stage.Note = note;
  }

  // Both are views, so the caller's text and path must outlive the parser; errors and the stage
  // take their own copies of the path.
  std::string_view text;
  std::string_view path;
  StageFileLoader::StageFile stage;
  std::vector<Error> errors;
};

}  // namespace

StageFileLoader::StageResult StageFileLoader::LoadStageFile(const std::filesystem::path& path) {
  std::string text;
  if (auto error = TomlFile::Read(path, text)) {
    StageResult result;
    result.Errors.push_back(std::move(*error));
    return result;
  }
  // The temporary string from path.string() lives until the call returns, which is as long as the
  // parser's view of it is used.
  return ParseStage(text, path.string());
}

StageFileLoader::StageResult StageFileLoader::ParseStage(std::string_view text,
                                                         std::string_view path) {
  return StageParser(text, path).Parse();
}

StageFileLoader::CatalogueResult StageFileLoader::LoadCatalogue(const std::filesystem::path& path) {
  std::string text;
  if (auto error = TomlFile::Read(path, text)) {
    CatalogueResult result;
    result.Errors.push_back(std::move(*error));
    return result;
  }
  return ParseCatalogue(text, path);
}

StageFileLoader::CatalogueResult StageFileLoader::ParseCatalogue(
    std::string_view text, const std::filesystem::path& path) {
  CatalogueResult result;
  const std::string pathText = path.string();
  auto addError = [&](int line, std::string reason) {
    result.Errors.push_back({pathText, line, std::move(reason)});
  };

  toml::table table;
  if (auto error = TomlFile::Parse(text, pathText, table)) {
    result.Errors.push_back(std::move(*error));
    return result;
  }
  // An unknown key does not stop the reading, but its error empties the result at the end.
  for (auto&& [key, node] : table) {
    if (key.str() != "stages" && key.str() != "worlds") {
      addError(TomlFile::LineOf(key), "unknown key '" + std::string(key.str()) + "'");
    }
  }
  const toml::node* node = table.get("stages");
  if (node == nullptr) {
    addError(0, "missing key 'stages'");
    return result;
  }
  const toml::array* files = node->as_array();
  if (files == nullptr) {
    addError(TomlFile::LineOf(*node),
             "'stages' must be an array of file names, not " + std::string(TypeName(*node)));
    return result;
  }
  if (files->empty()) {
    addError(TomlFile::LineOf(*node), "'stages' lists no stage");
    return result;
  }

  std::set<std::string> seen;
  for (const toml::node& entry : *files) {
    if (!entry.is_string()) {
      addError(TomlFile::LineOf(entry),
               "a stage entry must be a file name, not " + std::string(TypeName(entry)));
      continue;
    }
    const std::string& name = entry.as_string()->get();
    // insert() reports through its second member whether the name was new, so a repeated file is
    // not loaded again.
    if (!seen.insert(name).second) {
      addError(TomlFile::LineOf(entry), "'" + name + "' is listed twice");
      continue;
    }
    std::filesystem::path file;
    // Resolve returns a reason when it refuses the name; otherwise `file` is the path to load.
    if (auto refused = Engine::CatalogueEntry::Resolve(path, name, file)) {
      addError(TomlFile::LineOf(entry), std::move(*refused));
      continue;
    }
    StageResult stage = LoadStageFile(file);
    if (!stage.Ok()) {
      // These errors already carry the stage file's own path and line, so they are passed on
      // unchanged.
      for (Error& error : stage.Errors) {
        result.Errors.push_back(std::move(error));
      }
      continue;
    }
    // The record is copied before the next line moves the whole stage away. Adding to both lists
    // in the same step keeps them parallel.
    result.Holder.StageDataList.push_back(stage.Stage->Data);
    result.Stages.push_back(std::move(*stage.Stage));
  }
  // Counts the entries listed, not the stages loaded, so a broken stage file does not also cause a
  // false complaint about the worlds.
  const int stageCount = static_cast<int>(files->size());
  if (const toml::node* worlds = table.get("worlds")) {
    const toml::array* sizes = worlds->as_array();
    int sum = 0;
    bool whole = sizes != nullptr && !sizes->empty();
    if (whole)
      for (const toml::node& size : *sizes) {
        // value_exact accepts only a TOML integer; a float such as 3.0 gives no value and fails
        // the check.
        const std::optional<std::int64_t> count = size.value_exact<std::int64_t>();
        // Once false, `whole` stays false, so nothing after a bad entry is added. The upper bound
        // also keeps the cast to int in range.
        whole = whole && count && *count >= 1 && *count <= stageCount;
        if (whole) {
          sum += static_cast<int>(*count);
          result.Holder.WorldSizes.push_back(static_cast<int>(*count));
        }
      }
    // For five stages, [3, 2] fits; [3, 3] adds up to 6 and is refused, as is an empty array.
    if (!whole || sum != stageCount) {
      addError(TomlFile::LineOf(*worlds),
               "'worlds' must count the stages of each world in order, adding up to the " +
                   std::to_string(stageCount) + " stages listed");
    }
  }
  // Without `worlds`, the whole list becomes a single world.
  if (result.Holder.WorldSizes.empty() || !result.Errors.empty())
    result.Holder.WorldSizes = {stageCount};
  // One error anywhere withdraws all stages, so a caller cannot end up with a catalogue whose ids
  // have shifted because an entry was left out.
  if (!result.Errors.empty()) {
    result.Holder.StageDataList.clear();
    result.Holder.WorldSizes.clear();
    result.Stages.clear();
  }
  return result;
}

// Size and cell list come first and return at once when wrong, because the index checks below rely
// on both. The remaining checks are independent and may each add a reason.
std::vector<std::string> StageFileLoader::CheckInvariants(const StageData& data) {
  std::vector<std::string> reasons;
  if (data.Size.x < 1 || data.Size.y < 1) {
    reasons.push_back("the stage size " + std::to_string(data.Size.x) + "x" +
                      std::to_string(data.Size.y) + " has no cells");
    return reasons;
  }
  // Widened to 64 bits before multiplying, since the product of two large sizes may not fit in 32.
  const std::int64_t cellCount = static_cast<std::int64_t>(data.Size.x) * data.Size.y;
  if (static_cast<std::int64_t>(data.BlockDataList.size()) != cellCount) {
    reasons.push_back("the cell list holds " + std::to_string(data.BlockDataList.size()) +
                      " entries for " + std::to_string(cellCount) + " cells");
    return reasons;
  }
  // The range test must come before the lookup: a negative index would turn into a huge one in the
  // cast.
  auto isFreeCell = [&](std::int32_t idx) {
    return idx >= 0 && idx < cellCount &&
           Rules::CellKinds::Of(data.BlockDataList[static_cast<std::size_t>(idx)]).Goal;
  };
  if (!isFreeCell(data.StartBlockIdx)) {
    reasons.push_back("the start cell " + std::to_string(data.StartBlockIdx) +
                      " is not an empty cell of the stage");
  }
  // Collects the goals seen so far, so a goal listed three times gives two reasons.
  std::set<std::int32_t> goals;
  for (const std::int32_t goal : data.GoalBlockIdxList) {
    if (!isFreeCell(goal)) {
      reasons.push_back("the goal cell " + std::to_string(goal) +
                        " is not an empty cell of the stage");
    }
    if (!goals.insert(goal).second) {
      reasons.push_back("the goal cell " + std::to_string(goal) + " is listed twice");
    }
  }
  // ReadCloneLimit already refuses negative values, so this concerns records that did not come
  // from the parser.
  if (data.CloneLimit < 0) {
    reasons.push_back("the clone limit " + std::to_string(data.CloneLimit) + " is negative");
  }
  return reasons;
}

}  // namespace Game::Stage
