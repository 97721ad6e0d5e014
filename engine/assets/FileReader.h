#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

/// Reads a whole data file into memory for a loader. Only regular files are read: a directory, a
/// FIFO (which would block) or a device such as /dev/zero (which never ends) is refused, and so is
/// a file above the size limit, before any of it is held in memory.
class FileReader {
 public:
  /// Every text asset, script and store of the game is far below this.
  static constexpr std::size_t MAX_TEXT_BYTES = std::size_t{4} << 20;

  /// The file's bytes in `out`, or false with `reason` set to a short phrase that the caller
  /// puts after the path ("cannot read a directory", "is larger than its limit of 4 MB", ...).
  /// Without `followLinks` a symbolic link is refused as "is a symbolic link".
  static bool Read(const std::filesystem::path& path, std::string& out, std::string& reason,
                   std::size_t maxBytes = MAX_TEXT_BYTES, bool followLinks = true);
};

}  // namespace Engine
