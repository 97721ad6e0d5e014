#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

/// Finds the assets folder of an installed or freshly built game: `STACKSTEP_ASSETS` when it is
/// set (then only there: an author's or packager's choice wins), else `assets/` beside the binary
/// (the build tree), then `../share/stackstep` from the binary (an install under any prefix).
class AssetLocator {
 public:
  struct Result {
    /// Set when a folder holds the assets.
    std::optional<std::filesystem::path> Found;
    /// Every place looked at, in order, for the error that names them.
    std::vector<std::filesystem::path> Tried;
  };

  /// `binaryDir` is the folder of the running binary; `environment` the value of
  /// STACKSTEP_ASSETS (null when unset).
  static Result Find(const std::filesystem::path& binaryDir, const char* environment);
  /// Find for the running process (its /proc/self/exe and environment).
  static Result FindForThisProcess();
  /// "no assets found; looked in A, B, C".
  static std::string NotFoundMessage(const Result& result);
  /// Whether `dir` holds a game's assets (its stage catalogue is the mark).
  static bool HoldsAssets(const std::filesystem::path& dir);
};

}  // namespace App
