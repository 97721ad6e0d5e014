#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/audio/SoundClip.h"

namespace Engine {

/// Turns a sound-effect file (TOML, one table per effect name) into rendered mono clips. The
/// format is described at the top of SoundEffectLoader.cpp and in assets/sounds/README.md.
class SoundEffectLoader {
 public:
  /// What one effect file gave.
  struct Result {
    /// One clip per effect table, named after its table; empty when Errors is not.
    std::vector<SoundClip> Clips;
    /// Every problem found, each naming the file and the line where there is one.
    std::vector<AssetError> Errors;
    /// Whether the file was clean.
    bool Ok() const { return Errors.empty(); }
  };
  /// Parses and renders `text`; `path` only names the source in errors. No clip comes back
  /// from a file with errors.
  static Result Parse(std::string_view text, std::string_view path);
};

}  // namespace Engine
