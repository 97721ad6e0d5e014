#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// Every sprite of the game by name, loaded from the pixel-art sheets (assets/sprites/**/*.toml)
/// and packed into one atlas texture. Works without a window: the atlas is CPU pixels in the
/// Texture registry until the renderer uploads it. A sprite with one frame is "name"; one with
/// several frames is "name/0", "name/1", ... and "name" is its frame 0.
class SpriteLibrary {
 public:
  /// Loads every *.toml below `directory` (sorted by path), then packs the atlas. On the first
  /// broken sheet it stops and returns its error (path, line, reason); nothing of that sheet is
  /// registered. A name defined twice is an error too.
  static std::optional<AssetError> LoadDirectory(const std::filesystem::path& directory);
  /// Loads one sheet file and re-packs the atlas.
  static std::optional<AssetError> LoadFile(const std::filesystem::path& file);
  /// Loads one sheet from text (`sourceName` stands for the path in errors) and re-packs.
  static std::optional<AssetError> LoadText(std::string_view text, std::string_view sourceName);

  /// The sprite named `name`, or null.
  static const Sprite* Find(std::string_view name);
  /// The frames of a sprite: {"name"} for one frame, {"name/0", "name/1", ...} for several;
  /// empty when unknown. The pointers stay valid until Reset.
  static std::vector<const Sprite*> Frames(std::string_view name);
  /// Every registered name, sorted.
  static std::vector<std::string> Names();
  /// The atlas texture every sprite lives in (WHITE_TEXTURE before anything is loaded).
  static TextureId AtlasTexture();
  /// Forgets every sprite and the atlas (tests).
  static void Reset();
};

}  // namespace Engine
