#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SpriteSheetLoader.h"
#include "engine/render/PixelImage.h"

namespace IconTools {

/// Draws the game's icon from its own pixel art, scaled by whole pixels so it stays crisp: at 16
/// and 48 px the lime owner alone, from 32 px on the owner standing on its clone beside the goal
/// star and a grass block (a 32 x 32 picture).
class IconPainter {
 public:
  /// Every size a desktop asks for.
  static constexpr std::array<int, 7> SIZES = {16, 32, 48, 64, 128, 256, 512};

  /// `sprites` must hold the sprites named below (the world sheet and the Blob skin sheet).
  /// Null, with `error` set, when a sprite is missing or `size` is not a multiple of 16.
  static std::optional<Engine::PixelImage> Paint(const std::vector<Engine::SheetSprite>& sprites,
                                                 int size, std::string& error);

  static constexpr const char* OWNER = "blob_owner_idle";
  static constexpr const char* CLONE = "blob_clone_idle";
  static constexpr const char* GOAL = "goal";
  static constexpr const char* GRASS = "wall_top_2";
};

}  // namespace IconTools
