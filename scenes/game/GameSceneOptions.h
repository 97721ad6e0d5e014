#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Scenes {

/// What the game screen plays, as the command line chooses it. Set before the first "Game" scene
/// is built; the defaults play the built-in catalogue from the assets folder.
struct GameSceneOptions {
  /// The assets folder (stages, sprites, skins, sounds live below it).
  static inline std::filesystem::path AssetDir = "assets";
  /// `--catalogue FILE`: replaces the built-in stage list (assets/stages/catalogue.toml).
  static inline std::optional<std::filesystem::path> CatalogueFile;
  /// `--stage FILE`: one stage file played in place of stage StageIdOverride.
  static inline std::optional<std::filesystem::path> StageFile;
  /// `--stage-id N`: the stage id the stage file stands for (4 is the first stage with the
  /// switch button).
  static inline std::int32_t StageIdOverride = 4;
  /// `--watch`: the game screen reloads StageFile whenever it changes on disk.
  static inline bool WatchStageFile = false;

  /// The catalogue file in use: CatalogueFile, else AssetDir/stages/catalogue.toml.
  static std::filesystem::path Catalogue() {
    return CatalogueFile ? *CatalogueFile : AssetDir / "stages" / "catalogue.toml";
  }
  /// Back to the defaults.
  static void ResetForTests() {
    AssetDir = "assets";
    CatalogueFile.reset();
    StageFile.reset();
    StageIdOverride = 4;
    WatchStageFile = false;
  }
};

}  // namespace Scenes
