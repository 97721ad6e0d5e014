#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/audio/SoundClip.h"

namespace Engine {

/// The process-wide registry of sound clips by asset name. Clips are rendered once at start-up
/// (LoadDirectory) and live until Clear, so a `const SoundClip*` from Find stays valid for every
/// source that plays it. Main thread only.
class ClipLibrary {
 public:
  /// The clip named `name`, or null.
  static const SoundClip* Find(std::string_view name);
  /// Stores `clip` under its Name; null (and nothing stored) when the name is already taken.
  static const SoundClip* Add(SoundClip clip);
  /// Every stored name, sorted.
  static std::vector<std::string> Names();

  /// Renders every `*.toml` of `directory` (sorted by file name) and adds the clips: a file with
  /// a top-level `tempo` is one music track named after the file (`title.toml` -> "title"),
  /// any other file holds sound effects, one table per effect name (see SoundEffectLoader and
  /// MusicLoader for the formats). Either every clip of the directory is added or, on any error,
  /// none; the errors name file, line and reason.
  static std::vector<AssetError> LoadDirectory(const std::filesystem::path& directory);

  /// Forgets every clip (tests). No source may still be playing one of them.
  static void Clear();
};

}  // namespace Engine
