#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "game/stage/StageData.h"
#include "game/stage/StageDataHolder.h"

namespace Game::Stage {

/// Reads stage files and the stage catalogue (TOML) into stage records. Nothing here throws: a
/// broken file comes back as a list of errors naming the file, the line and what is wrong, and no
/// record is produced from it.
///
/// A stage file holds `clone_limit` (integer >= 0), `camera_offset = [x, y]`,
/// `camera_size_offset` (numbers), `map` (rows top to bottom: each kind of ground by its glyph in
/// Rules::CellKinds, '#' wall, '.' empty, '<' and '>' one-way; on an empty cell 'S' start, 'G'
/// goal, '*' start on a goal; at most MAX_MAP_SIDE cells each way), optionally `switch_button`
/// (true or false; without it stages after the third show it) and, for authors, `solution`
/// (letters L, R, C, S) and `note` (one line). The catalogue holds `stages = ["file.toml", ...]`
/// relative to its own folder and, optionally, `worlds = [n, ...]`: the stages of each world in
/// order, adding up to the list.
class StageFileLoader {
 public:
  /// Larger limits would size the grid far beyond any screen, so they are refused as typos.
  static constexpr int MAX_CLONE_LIMIT = 99;
  /// The widest and tallest map, in cells; no screen shows more.
  static constexpr std::size_t MAX_MAP_SIDE = 64;
  /// `camera_offset` moves the camera at most this many cells along either axis.
  static constexpr double MAX_CAMERA_OFFSET = 64.0;
  /// `camera_size_offset` bounds, in cells of half height: the lower one keeps at least one cell
  /// of the game screen's home framing (half height 6) in view.
  static constexpr double MIN_CAMERA_SIZE_OFFSET = -5.0;
  static constexpr double MAX_CAMERA_SIZE_OFFSET = 64.0;

  /// One problem of a stage or catalogue file: which file, which line, what.
  using Error = Engine::AssetError;

  /// A loaded stage file: the record plus what the author wrote beside it.
  struct StageFile {
    std::string Path;
    StageData Data;
    /// The recorded shortest solution, if the file has one.
    std::optional<std::string> Solution;
    /// The one-line design note, if the file has one.
    std::optional<std::string> Note;
    /// Lines of the keys, so that tools can point at them (0 when absent).
    int SolutionLine = 0;
    int NoteLine = 0;
    int MapLine = 0;
  };

  struct StageResult {
    /// Set only when Errors is empty.
    std::optional<StageFile> Stage;
    std::vector<Error> Errors;
    bool Ok() const { return Stage.has_value(); }
  };

  struct CatalogueResult {
    /// Filled only when Errors is empty.
    StageDataHolder Holder;
    /// The stage files in catalogue order, parallel to Holder.StageDataList.
    std::vector<StageFile> Stages;
    std::vector<Error> Errors;
    bool Ok() const { return Errors.empty(); }
  };

  static StageResult LoadStageFile(const std::filesystem::path& path);
  /// Parses stage text; `path` only names the source in errors.
  static StageResult ParseStage(std::string_view text, std::string_view path);

  static CatalogueResult LoadCatalogue(const std::filesystem::path& path);
  /// Parses catalogue text; the stage files are looked up beside `path`.
  static CatalogueResult ParseCatalogue(std::string_view text, const std::filesystem::path& path);

  /// The broken invariants of a record, one reason each; empty for a sound record.
  static std::vector<std::string> CheckInvariants(const StageData& data);
};

}  // namespace Game::Stage
