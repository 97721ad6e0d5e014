#pragma once
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace App {

/// The scratch data folders of `--stage` runs: `stackstep-stage-<pid>-XXXXXX` in the temporary
/// folder, named after the game that made it so that a later game can tell one whose owner is
/// gone (killed before it could remove it) from one still in use.
class ScratchFolders {
 public:
  /// The mkdtemp pattern of a folder owned by process `owner`.
  static std::string Pattern(pid_t owner);
  /// Removes, from `tempDir`, every scratch folder of this user whose owner no longer runs.
  /// Links, files and folders of other users under such a name are left alone. Returns how many
  /// went.
  static int RemoveAbandoned(const std::filesystem::path& tempDir);
};

}  // namespace App
