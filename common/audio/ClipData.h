#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace Common::Audio {

/// A clip and the name callers address it by.
struct ClipData {
  std::string Name;
  /// Owned by the clip library, which keeps it for the process.
  const Engine::SoundClip* Clip = nullptr;

  /// One entry per name, with the clip library's clip of that asset name; a name the library
  /// lacks is logged as an error and left out.
  static std::vector<ClipData> FromLibrary(std::span<const std::string_view> names);
  static std::vector<ClipData> FromLibrary(std::initializer_list<std::string_view> names) {
    return FromLibrary(std::span<const std::string_view>(names.begin(), names.size()));
  }
};

}  // namespace Common::Audio
