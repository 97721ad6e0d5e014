/*
 * Turns the TOML text of the tutorial list into records, checking keys, types and ranges on the
 * way. LoadFile reads the text and hands it to Parse, which builds the TOML table and passes it to
 * a Reader. The Reader descends from list to tutorial to board, and the first problem ends the
 * whole read, so a caller gets either all records or none. Records keep their source line, which
 * later messages about missing or bad values use.
 */
#include "game/stage/tutorial/TutorialFileLoader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets/TomlFile.h"
#include "engine/render/SpriteLibrary.h"

namespace Game::Stage::Tutorial {

namespace {

using Engine::TomlFile;

constexpr double MAX_AT = 64.0;

// Whole numbers convert as well, so at = [2, 2.5] is accepted; a missing node or another type,
// such as a string, gives nothing.
std::optional<double> Number(const toml::node* node) {
  if (!node) return std::nullopt;
  if (auto value = node->value<double>()) return value;
  return std::nullopt;
}

// Carries the path and the first error through one read, so the nested methods need to return only
// success or failure. Use a new Reader for each text, since a stored error is never cleared.
class Reader {
 public:
  Reader(std::string path, bool resolve) : path(std::move(path)), resolve(resolve) {}

  // Call only after Read has returned nothing; until a failure is recorded the optional is empty
  // and must not be dereferenced.
  const Engine::AssetError& Error() const { return *error; }

  // Unknown keys are refused before anything is read, so a misspelt key is reported by name
  // instead of being ignored. The comma expressions record the error through Fail, then return
  // nullopt.
  std::optional<std::vector<TutorialRecord>> Read(const toml::table& root) {
    for (const auto& [key, node] : root)
      if (key.str() != "tutorials")
        return Fail(TomlFile::LineOf(node), "unknown key '" + std::string(key.str()) + "'"),
               std::nullopt;
    std::vector<TutorialRecord> records;
    const toml::node* list = root.get("tutorials");
    // A text without tutorials is valid and gives an empty list, which callers must tell apart
    // from nullopt, the sign of failure.
    if (!list) return records;
    const toml::array* entries = list->as_array();
    if (!entries)
      return Fail(TomlFile::LineOf(*list), "tutorials must be [[tutorials]] tables"), std::nullopt;
    for (const toml::node& entry : *entries) {
      const toml::table* table = entry.as_table();
      if (!table)
        return Fail(TomlFile::LineOf(entry), "each tutorial must be a table"), std::nullopt;
      TutorialRecord record;
      record.Line = TomlFile::LineOf(entry);
      if (!ReadTutorial(*table, record)) return std::nullopt;
      records.push_back(std::move(record));
    }
    return records;
  }

 private:
  // Returns false so that a bool method can record an error and leave in one statement. Only the
  // first error is kept.
  bool Fail(int line, std::string reason) {
    if (!error) error = Engine::AssetError{path, line, std::move(reason)};
    return false;
  }

  bool ReadTutorial(const toml::table& table, TutorialRecord& record) {
    for (const auto& [key, node] : table)
      if (key.str() != "stage" && key.str() != "boards")
        return Fail(TomlFile::LineOf(node),
                    "unknown key '" + std::string(key.str()) + "' in a tutorial");
    // A missing key and a value that isn't a number both leave this empty, so one test covers them
    // along with ids below 1.
    const auto stage = table["stage"].value<std::int64_t>();
    if (!stage || *stage < 1) return Fail(record.Line, "a tutorial needs a stage id of 1 or more");
    record.StageId = static_cast<std::int32_t>(*stage);
    const toml::array* boards = table["boards"].as_array();
    if (!boards || boards->empty())
      return Fail(record.Line, "the tutorial of stage " + std::to_string(record.StageId) +
                                   " needs at least one [[tutorials.boards]] entry");
    // Boards keep their order in the text. One bad board fails the tutorial, and with it the read.
    for (const toml::node& entry : *boards) {
      const toml::table* board = entry.as_table();
      if (!board) return Fail(TomlFile::LineOf(entry), "each board must be a table");
      TutorialBoardRecord out;
      out.Line = TomlFile::LineOf(entry);
      if (!ReadBoard(*board, out)) return false;
      record.Boards.push_back(std::move(out));
    }
    return true;
  }

  bool ReadBoard(const toml::table& table, TutorialBoardRecord& board) {
    static constexpr std::string_view KEYS[] = {"picture", "at", "touch"};
    for (const auto& [key, node] : table)
      if (std::find(std::begin(KEYS), std::end(KEYS), key.str()) == std::end(KEYS))
        return Fail(TomlFile::LineOf(node),
                    "unknown key '" + std::string(key.str()) + "' in a board");
    // The node is kept as well as its value, so that an unknown sprite can be reported at the line
    // of the picture key itself.
    const toml::node* picture = table.get("picture");
    const auto name = picture ? picture->value<std::string>() : std::nullopt;
    if (!name) return Fail(board.Line, "a board needs a picture (a sprite name)");
    board.Picture = *name;
    // Without resolving, the name is stored unchecked and PictureSprite stays null, so the text
    // can be parsed without the sprite library being loaded.
    if (resolve) {
      board.PictureSprite = Engine::SpriteLibrary::Find(*name);
      if (!board.PictureSprite)
        return Fail(TomlFile::LineOf(*picture), "unknown sprite '" + *name + "'");
    }
    // The touch cells are read only if the centre was valid, so a board wrong in both reports the
    // centre.
    return ReadAt(table, board) && ReadTouch(table, board);
  }

  bool ReadAt(const toml::table& table, TutorialBoardRecord& board) {
    // The size is tested before either element is fetched; a missing key, a wrong type and a wrong
    // length all end in the same message.
    const toml::array* at = table["at"].as_array();
    const auto x = at && at->size() == 2 ? Number(at->get(0)) : std::nullopt;
    const auto y = at && at->size() == 2 ? Number(at->get(1)) : std::nullopt;
    if (!x || !y) return Fail(board.Line, "a board needs at = [column, row]");
    // Written so that nan fails too; a stage is at most 64 cells across.
    if (!(std::fabs(*x) <= MAX_AT && std::fabs(*y) <= MAX_AT))
      return Fail(board.Line, "a board's at = [column, row] must hold numbers from -64 to 64");
    board.At = {static_cast<float>(*x), static_cast<float>(*y)};
    return true;
  }

  // Reports failure without recording an error; ReadTouch supplies the message for both cells.
  bool ReadCell(const toml::node* node, Engine::Vector2Int& cell) {
    const toml::array* pair = node ? node->as_array() : nullptr;
    if (!pair || pair->size() != 2) return false;
    const auto x = (*pair)[0].value<std::int64_t>();
    const auto y = (*pair)[1].value<std::int64_t>();
    // The library converts a float with a whole value to an integer, so 1.0 would pass the reads
    // above; the type test refuses it and keeps cells to written integers.
    if (!x || !y || (*pair)[0].is_floating_point() || (*pair)[1].is_floating_point()) return false;
    cell = {static_cast<int>(*x), static_cast<int>(*y)};
    return true;
  }

  bool ReadTouch(const toml::table& table, TutorialBoardRecord& board) {
    const toml::array* touch = table["touch"].as_array();
    const bool ok = touch && touch->size() == 2 && ReadCell(touch->get(0), board.TouchFrom) &&
                    ReadCell(touch->get(1), board.TouchTo);
    if (!ok) return Fail(board.Line, "a board needs touch = [[column, row], [column, row]]");
    // Equal corners are allowed and mean a single cell: [[3, 1], [3, 1]] passes, while [[4, 1],
    // [1, 1]] fails because 4 > 1.
    if (board.TouchFrom.x > board.TouchTo.x || board.TouchFrom.y > board.TouchTo.y)
      return Fail(board.Line, "a board's touch cells run from the lower left to the upper right");
    return true;
  }

  std::string path;
  bool resolve = true;
  std::optional<Engine::AssetError> error;
};

}  // namespace

// Syntax errors come from the TOML parser and content errors from the Reader, both through the
// same error parameter. It is written only on failure, so judge success by the returned optional,
// not by the error.
std::optional<std::vector<TutorialRecord>> TutorialFileLoader::Parse(std::string_view text,
                                                                     const std::string& path,
                                                                     Engine::AssetError& error,
                                                                     bool resolveSprites) {
  toml::table root;
  if (auto failure = TomlFile::Parse(text, path, root)) {
    error = std::move(*failure);
    return std::nullopt;
  }
  Reader reader(path, resolveSprites);
  auto records = reader.Read(root);
  if (!records) error = reader.Error();
  return records;
}

// A file that can't be read ends here with the error from TomlFile::Read; otherwise the path is
// passed on as text for use in messages.
std::optional<std::vector<TutorialRecord>> TutorialFileLoader::LoadFile(
    const std::filesystem::path& path, Engine::AssetError& error, bool resolveSprites) {
  std::string text;
  if (auto failure = TomlFile::Read(path, text)) {
    error = std::move(*failure);
    return std::nullopt;
  }
  return Parse(text, path.string(), error, resolveSprites);
}

}  // namespace Game::Stage::Tutorial
