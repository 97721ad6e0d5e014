#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace Engine {

/// One sprite of a sheet as authored: its frames as pictures.
struct SheetSprite {
  /// The sprite's table name, what the game finds it by.
  std::string Name;
  /// The origin inside the frame as a fraction, (0, 0) the bottom-left corner.
  Vector2 Pivot{0.5f, 0.5f};
  /// Nine-slice border in pixels: left, bottom, right, top.
  std::array<int, 4> Border{0, 0, 0, 0};
  /// The sheet's pixels per world unit.
  float PixelsPerUnit = 16.0f;
  /// The frames in order, each a picture.
  std::vector<PixelImage> Frames;
  /// Line of the sprite's table in its file.
  int Line = 0;
};

/// One sheet file as authored, before its sprites are packed into an atlas.
struct SpriteSheet {
  /// The file, for errors.
  std::string Path;
  /// The sprites in file order.
  std::vector<SheetSprite> Sprites;
};

/// Reads the pixel-art sheet format: an optional `pixels_per_unit` (default 16), a `[palette]` of
/// one-character keys to "#RRGGBB" or "#RRGGBBAA" ("." is always transparent), and
/// `[sprites.NAME]` tables with an optional `pivot = [x, y]`, an optional nine-slice
/// `border = [left, bottom, right, top]` and `frames`, an array of multi-line strings, rows top to
/// bottom. Leading and trailing blank rows and the spaces around each row are ignored.
class SpriteSheetLoader {
 public:
  /// Parses `text`; `path` names the file in errors.
  static std::optional<AssetError> Parse(std::string_view text, std::string_view path,
                                         SpriteSheet& out);
  /// Reads `path` (the size-checked way every data file is read) and parses it.
  static std::optional<AssetError> LoadFile(const std::filesystem::path& path, SpriteSheet& out);
};

}  // namespace Engine
