#pragma once
#include <toml++/toml.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/TomlFile.h"
#include "engine/audio/internal/Synth.h"

namespace Engine {

/// The TOML reading the effect and music loaders share: typed keys with ranges, note names,
/// waves, and the keys of a synth voice, each problem recorded as an AssetError.
class SynthVoiceReader {
 public:
  SynthVoiceReader(std::string_view path, std::vector<AssetError>& errors)
      : path(path), errors(errors) {}

  static int Line(const toml::node& node) { return TomlFile::LineOf(node); }
  void Error(int line, std::string reason);

  /// Reports every key of `table` that is not in `allowed`, naming `what` the table is.
  void CheckKeys(const toml::table& table, std::initializer_list<std::string_view> allowed,
                 std::string_view what);
  /// A number in [min, max]; `fallback` when absent (and an error when `required`).
  float Number(const toml::table& table, std::string_view key, float fallback, float min, float max,
               bool required = false);
  /// A pitch written as a note name ("C5") or in Hz; nothing when absent or wrong.
  std::optional<float> Pitch(const toml::table& table, std::string_view key, bool required);
  /// A text value; nothing when absent or not text (an error when `required`).
  std::optional<std::string> Text(const toml::table& table, std::string_view key, bool required);
  /// The voice keys of `table` ("wave" is required; "pitch" only when `pitchRequired`).
  SynthVoice Voice(const toml::table& table, bool pitchRequired);

  const std::string& Path() const { return path; }
  std::size_t ErrorCount() const { return errors.size(); }

 private:
  std::string path;
  std::vector<AssetError>& errors;
};

}  // namespace Engine
