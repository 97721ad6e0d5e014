/*
 * Wraps file reading and the TOML parser so that failures come back as an `AssetError` with path,
 * line and reason, and lists the TOML files of a folder. A loader calls `Read` first and hands its
 * text to `Parse`.
 */
#include "engine/assets/TomlFile.h"

#include <algorithm>

#include "engine/assets/FileReader.h"

namespace Engine {

namespace {

// The iterator type decides whether sub-folders are entered; the filter is the same for both.
template <typename Iterator>
void Collect(const std::filesystem::path& directory, std::error_code& failure,
             std::vector<std::filesystem::path>& files) {
  for (const auto& entry : Iterator(directory, failure))
    if (entry.is_regular_file() && entry.path().extension() == ".toml")
      files.push_back(entry.path());
}

}  // namespace

int TomlFile::LineOf(const toml::node& node) {
  return static_cast<int>(node.source().begin.line);
}

int TomlFile::LineOf(const toml::key& key) {
  return static_cast<int>(key.source().begin.line);
}

std::optional<AssetError> TomlFile::Read(const std::filesystem::path& path, std::string& text) {
  std::string reason;
  if (!FileReader::Read(path, text, reason)) return AssetError{path.string(), 0, reason};
  return std::nullopt;
}

std::optional<AssetError> TomlFile::Parse(std::string_view text, std::string_view path,
                                          toml::table& out) {
  try {
    // The parser reports bad input by throwing. The assignment happens only after a full parse, so
    // `out` is unchanged on failure.
    out = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    return AssetError{std::string(path), static_cast<int>(e.source().begin.line),
                      std::string(e.description())};
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> TomlFile::List(const std::filesystem::path& directory,
                                                  bool recursive, std::error_code& failure) {
  std::vector<std::filesystem::path> files;
  if (recursive)
    Collect<std::filesystem::recursive_directory_iterator>(directory, failure, files);
  else
    Collect<std::filesystem::directory_iterator>(directory, failure, files);
  // The file system lists entries in no fixed order; sorting makes the load order the same on
  // every run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace Engine
