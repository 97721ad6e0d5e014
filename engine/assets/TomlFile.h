#pragma once
#include <toml++/toml.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/assets/AssetError.h"

namespace Engine {

/// The steps every TOML loader takes before it reads its own keys: read the file, parse it,
/// point at a node's line, and find the files of a folder. Problems come back as AssetErrors
/// worded the same for every loader.
class TomlFile {
 public:
  /// The 1-based line on which `node` starts in its file.
  static int LineOf(const toml::node& node);
  /// The 1-based line on which `key` stands in its file.
  static int LineOf(const toml::key& key);

  /// The whole file in `text`, or an error naming the file (line 0) and why it was not read.
  static std::optional<AssetError> Read(const std::filesystem::path& path, std::string& text);

  /// `text` parsed into `out`, or the parser's complaint at its line; `path` names the file.
  static std::optional<AssetError> Parse(std::string_view text, std::string_view path,
                                         toml::table& out);

  /// The `*.toml` regular files in `directory` (and its sub-folders when `recursive`), sorted by
  /// path. `failure` is set when the folder cannot be listed.
  static std::vector<std::filesystem::path> List(const std::filesystem::path& directory,
                                                 bool recursive, std::error_code& failure);
};

}  // namespace Engine
