/*
 * Turns folders of TOML files into clips held in one process-wide map keyed by name. LoadDirectory
 * reads and parses each file in a task of its own that fills a private FileResult and never
 * touches the map; the calling thread then collects the results, checks the names and adds the
 * clips only if nothing failed. The map has no lock, so lookups and changes must stay on one
 * thread.
 */
#include "engine/audio/ClipLibrary.h"

#include <toml++/toml.h>
#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <sstream>

#include "engine/assets/TomlFile.h"
#include "engine/audio/MusicLoader.h"
#include "engine/audio/SoundEffectLoader.h"

namespace Engine {

namespace {

// Ordered by name; clips never move once stored, so pointers handed out stay valid.
std::map<std::string, std::unique_ptr<SoundClip>, std::less<>>& Store() {
  static std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> store;
  return store;
}

struct FileResult {
  std::string Path;
  std::vector<SoundClip> Clips;
  std::vector<AssetError> Errors;
};

bool IsMusic(std::string_view text) {
  // Only the question "music or effects?" is answered here; each loader reports its own errors.
  try {
    // Any top-level key of this name counts, so an effect table called tempo would send its whole
    // file to the music loader.
    return toml::parse(text).contains("tempo");
  } catch (const toml::parse_error&) {
    return false;
  }
}

FileResult LoadFile(const std::filesystem::path& path) {
  FileResult result;
  result.Path = path.generic_string();
  std::string text;
  if (auto error = TomlFile::Read(path, text)) {
    result.Errors.push_back(std::move(*error));
    return result;
  }
  if (IsMusic(text)) {
    auto music = MusicLoader::Parse(text, result.Path, path.stem().string());
    result.Errors = std::move(music.Errors);
    if (music.Clip) result.Clips.push_back(std::move(*music.Clip));
  } else {
    auto effects = SoundEffectLoader::Parse(text, result.Path);
    result.Errors = std::move(effects.Errors);
    result.Clips = std::move(effects.Clips);
  }
  return result;
}

}  // namespace

const SoundClip* ClipLibrary::Find(std::string_view name) {
  auto found = Store().find(name);
  return found == Store().end() ? nullptr : found->second.get();
}

const SoundClip* ClipLibrary::Add(SoundClip clip) {
  auto& store = Store();
  if (store.contains(clip.Name)) return nullptr;
  // Copied first, because the next line moves the clip and its Name away before the key is needed.
  std::string name = clip.Name;
  auto stored = std::make_unique<SoundClip>(std::move(clip));
  const SoundClip* pointer = stored.get();
  store.emplace(std::move(name), std::move(stored));
  return pointer;
}

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : Store()) names.push_back(name);
  return names;
}

std::vector<AssetError> ClipLibrary::LoadDirectory(const std::filesystem::path& directory) {
  std::vector<AssetError> errors;
  std::error_code failure;
  const std::vector<std::filesystem::path> files = TomlFile::List(directory, false, failure);
  if (failure) {
    errors.push_back(
        {directory.generic_string(), 0, "cannot list the folder: " + failure.message()});
    return errors;
  }
  // Music tracks are long to render next to effects; files render side by side. A browser page
  // has threads only when it is cross-origin isolated, so there they render one after another.
#ifdef __EMSCRIPTEN__
  constexpr auto LAUNCH = std::launch::deferred;
#else
  constexpr auto LAUNCH = std::launch::async;
#endif
  std::vector<std::future<FileResult>> pending;
  for (const auto& file : files) pending.push_back(std::async(LAUNCH, LoadFile, file));
  std::vector<FileResult> results;
  // Collected in listing order, whichever task finishes first, so errors and duplicate reports
  // come out in the same order on each run. With the deferred policy, get is what runs LoadFile,
  // on this thread.
  for (auto& future : pending) results.push_back(future.get());

  std::map<std::string, std::string> origin;  // clip name -> file that defines it
  for (const FileResult& file : results) {
    errors.insert(errors.end(), file.Errors.begin(), file.Errors.end());
    for (const SoundClip& clip : file.Clips) {
      if (auto seen = origin.find(clip.Name); seen != origin.end()) {
        errors.push_back(
            {file.Path, 0, "clip '" + clip.Name + "' is also defined in " + seen->second});
      } else if (Find(clip.Name)) {
        errors.push_back({file.Path, 0, "clip '" + clip.Name + "' is already loaded"});
      }
      // Keeps the first file on a repeat: if files a, b and c all define "jump", the errors for b
      // and c both name a.
      origin.emplace(clip.Name, file.Path);
    }
  }
  // Past this point every name is new and unique, so Add cannot refuse a clip and its result needs
  // no check.
  if (!errors.empty()) return errors;
  for (FileResult& file : results)
    for (SoundClip& clip : file.Clips) Add(std::move(clip));
  return errors;
}

void ClipLibrary::Clear() {
  Store().clear();
}

}  // namespace Engine
