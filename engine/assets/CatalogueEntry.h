#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A file named by a catalogue (a stage list, a skin list): a name inside the catalogue's own
/// folder or one below it, never an absolute path, never `..`, never a link that leads out. A
/// catalogue handed to the game (`--catalogue FILE`) then cannot make it read any other file.
class CatalogueEntry {
 public:
  /// The file `name` stands for beside `catalogue` in `resolved`, or why it may not be read.
  static std::optional<std::string> Resolve(const std::filesystem::path& catalogue,
                                            std::string_view name, std::filesystem::path& resolved);
};

}  // namespace Engine
