#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/audio/SoundClip.h"

namespace Engine {

/// Turns a music file (TOML: tempo, channels with a voice each, note patterns, an order of
/// patterns) into one stereo clip that loops seamlessly, rendered to 16-bit when first played. The
/// format is described at the top of MusicLoader.cpp and in assets/sounds/README.md.
class MusicLoader {
 public:
  /// What one music file gave.
  struct Result {
    /// Set only when Errors is empty.
    std::optional<SoundClip> Clip;
    /// Every problem found, each naming the file and the line where there is one.
    std::vector<AssetError> Errors;
    /// Whether the file was clean.
    bool Ok() const { return Errors.empty(); }
  };
  /// Frames mixed at a time when a clip is rendered: about 1.4 s, so a track never holds more
  /// than that as floats beside its 16-bit samples.
  static constexpr int CHUNK_FRAMES = 1 << 16;
  /// Parses `text` into a clip called `name` whose samples are rendered when first wanted (see
  /// SoundClip::Deferred), `chunkFrames` at a time; `path` only names the source in errors.
  static Result Parse(std::string_view text, std::string_view path, std::string name,
                      int chunkFrames = CHUNK_FRAMES);
};

}  // namespace Engine
