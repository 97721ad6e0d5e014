#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
class UiText;
}  // namespace Engine

namespace Game::Stage {
class StageManager;
}

namespace Scenes {

/// `--watch`: while the game screen plays an author's stage file, a change to the file on disk
/// reloads the stage under the same stage id, through the retry path, as soon as the stage is in
/// play. A broken edit logs its errors ("stages: path:line: reason"), shows the first of them in a
/// banner over the stage until an edit loads, and the last good stage stays.
class StageFileWatcher : public Engine::Component {
 public:
  Game::Stage::StageManager* stageManager = nullptr;
  /// The author's stage file and the stage id it stands for.
  std::filesystem::path file;
  std::int32_t stageId = 0;
  /// The banner's object (inactive while the file loads) and its text.
  Engine::SceneObject* banner = nullptr;
  Engine::UiText* bannerText = nullptr;

  /// Makes the watcher of `file`, played as stage `stageId`, with its banner canvas in the scene
  /// being built.
  static StageFileWatcher& Build(Game::Stage::StageManager& stageManager,
                                 const std::filesystem::path& file, std::int32_t stageId);

  /// Seconds between two looks at the file.
  static constexpr float POLL_SECONDS = 0.25f;

  /// Forgets the version of the file last seen.
  static void ResetForTests() { seen.reset(); }

 protected:
  void OnStarted() override;
  void Update(float deltaTime) override;

 private:
  struct Version {
    std::filesystem::file_time_type Written{};
    std::uintmax_t Size = 0;
    bool operator==(const Version&) const = default;
  };
  std::optional<Version> Current() const;
  void Reload();

  // Class-wide: the version seen is the one the catalogue holds, which outlives the screen.
  static inline std::optional<Version> seen;
  float sinceLook = 0.0f;
  bool pending = false;
};

}  // namespace Scenes
