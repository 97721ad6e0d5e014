#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/stage/StageFileLoader.h"

namespace StageTools {

/// Checks stage files and catalogues the way an author needs: everything the game's loader
/// refuses, plus what a catalogue stage must carry (a recorded solution that clears it and a
/// note), plus warnings about framing, a start in mid-air and, for a catalogue, a world whose
/// stages do not go from easy to hard.
class StageValidator {
 public:
  /// Along a world the careful player's clear rate (StageAnalyser) may rise above the lowest
  /// before it by this much at most: 1,000 walks measure a rate to about a point and a half,
  /// and two stages of about the same difficulty may sit in either order.
  static constexpr double CAREFUL_RATE_TOLERANCE = 0.05;
  /// So that every stage fits a portrait phone screen: at most this many columns, and rows plus
  /// clone limit (the tallest tower) at most MAX_TOWER_ROWS.
  static constexpr int MAX_COLUMNS = 9;
  static constexpr int MAX_TOWER_ROWS = 10;

  struct Issue {
    std::string Path;
    int Line = 0;
    std::string Reason;
    bool IsWarning = false;

    /// "path:line: reason", with "warning: " before the reason of a warning.
    std::string Message() const;
  };

  /// Validates a stage file or, when the file holds a `stages` list, a catalogue and every stage
  /// it lists. `stageId` overrides the id otherwise taken from the catalogue beside the file.
  static std::vector<Issue> ValidateFile(const std::filesystem::path& path,
                                         std::optional<int> stageId = std::nullopt);
  /// The checks beyond the loader's for one loaded stage with id `stageId`.
  static std::vector<Issue> CheckStage(const Game::Stage::StageFileLoader::StageFile& stage,
                                       int stageId);
  /// The stage id of `path` from the catalogue.toml beside it, or the stand-in id 4 (the first
  /// with the switch button) when it is not listed there.
  static int StageIdOf(const std::filesystem::path& path);
  /// Whether the file is a catalogue rather than a stage.
  static bool IsCatalogue(const std::filesystem::path& path);

  static bool HasErrors(const std::vector<Issue>& issues);
};

}  // namespace StageTools
