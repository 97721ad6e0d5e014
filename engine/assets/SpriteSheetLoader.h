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
  std::string Name;
  Vector2 Pivot{0.5f, 0.5f};
  std::array<int, 4> Border{0, 0, 0, 0};
  float PixelsPerUnit = 16.0f;
  std::vector<PixelImage> Frames;
  /// Line of the sprite's table in its file.
  int Line = 0;
};

struct SpriteSheet {
  std::string Path;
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
  static std::optional<AssetError> LoadFile(const std::filesystem::path& path, SpriteSheet& out);
};

}  // namespace Engine
