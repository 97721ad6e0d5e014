#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Scenes {

/// What the game screen plays, as the command line chooses it. The app builds one and hands it to
/// the scenes when it registers them; each scene keeps its own copy. The defaults play the
/// built-in catalogue from the assets folder.
struct GameSceneOptions {
  /// The assets folder (stages, sprites, skins, sounds live below it).
  std::filesystem::path AssetDir = "assets";
  /// `--catalogue FILE`: replaces the built-in stage list (assets/stages/catalogue.toml).
  std::optional<std::filesystem::path> CatalogueFile;
  /// `--stage FILE`: one stage file played in place of stage StageIdOverride.
  std::optional<std::filesystem::path> StageFile;
  /// `--stage-id N`: the stage id the stage file stands for (4 is the first stage with the
  /// switch button).
  std::int32_t StageIdOverride = 4;
  /// `--watch`: the game screen reloads StageFile whenever it changes on disk.
  bool WatchStageFile = false;

  /// The catalogue file in use: CatalogueFile, else AssetDir/stages/catalogue.toml.
  std::filesystem::path Catalogue() const {
    return CatalogueFile ? *CatalogueFile : AssetDir / "stages" / "catalogue.toml";
  }
};

}  // namespace Scenes
