#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "game/stage/StageFileLoader.h"

namespace StageTools {

/// What the author's commands are given on the command line, loaded: a catalogue stands for every
/// stage it lists (each with its place as stage id), a stage file for itself (with the id it has
/// in the catalogue beside it, or the one asked for). A draft may leave out the camera keys, which
/// `show` is there to suggest; it loads with the home framing and says so.
class StageFiles {
 public:
  struct Entry {
    Game::Stage::StageFileLoader::StageFile Stage;
    int StageId = 0;
    /// The file has no camera_offset / camera_size_offset yet (a draft).
    bool NoCamera = false;
  };
  struct Result {
    std::vector<Entry> Stages;
    std::vector<Game::Stage::StageFileLoader::Error> Errors;
  };

  /// `stageId` overrides the id of a single stage file; a catalogue's stages keep their places.
  static Result Load(const std::filesystem::path& path, std::optional<int> stageId);
  /// One stage file, the camera keys filled in with the home framing when the file has none.
  static Game::Stage::StageFileLoader::StageResult LoadDraft(const std::filesystem::path& path,
                                                             bool& noCamera);
};

}  // namespace StageTools
