/*
 * Turns asset names into clip entries in the order given. A repeated name gives a repeated entry,
 * and a missing one shifts later entries forward, so positions may differ from the input.
 */
#include "common/audio/ClipData.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

namespace Common::Audio {

std::vector<ClipData> ClipData::FromLibrary(std::span<const std::string_view> names) {
  std::vector<ClipData> clips;
  clips.reserve(names.size());
  for (const std::string_view name : names) {
    if (const Engine::SoundClip* clip = Engine::ClipLibrary::Find(name)) {
      clips.push_back({std::string(name), clip});
    } else {
      Engine::Log::Error("no sound clip named \"" + std::string(name) + "\"");
    }
  }
  return clips;
}

}  // namespace Common::Audio
