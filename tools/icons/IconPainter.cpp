/*
 * Builds an icon from the first frames of four 16x16 sprites. Paint checks the size, then finds
 * and checks all four frames before it draws, so a missing sprite fails every size, even those
 * that show the owner alone. Blit then copies each frame into a cell of a grid, enlarged by a
 * whole factor.
 */
#include "tools/icons/IconPainter.h"

namespace IconTools {
namespace {

constexpr int CELL = 16;

const Engine::PixelImage* FirstFrame(const std::vector<Engine::SheetSprite>& sprites,
                                     const char* name) {
  // A sprite without frames is passed over and the search goes on. The pointer leads into
  // `sprites` and is valid only as long as that vector is unchanged.
  for (const Engine::SheetSprite& sprite : sprites)
    if (sprite.Name == name && !sprite.Frames.empty()) return &sprite.Frames.front();
  return nullptr;
}

// Copies `frame` into `out` with its top-left corner at cell (column, row), `scale` pixels per
// art pixel.
void Blit(const Engine::PixelImage& frame, int column, int row, int scale,
          Engine::PixelImage& out) {
  for (int y = 0; y < frame.Height; ++y)
    for (int x = 0; x < frame.Width; ++x) {
      const std::uint32_t rgba = frame.Rgba(x, y);
      // Alpha is the low byte; other pixels are copied whole, without blending.
      if ((rgba & 0xffu) == 0) continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          out.SetRgba((column * CELL + x) * scale + dx, (row * CELL + y) * scale + dy, rgba);
    }
}

}  // namespace

std::optional<Engine::PixelImage> IconPainter::Paint(
    const std::vector<Engine::SheetSprite>& sprites, int size, std::string& error) {
  // The first test catches 0 and negative multiples, which the remainder lets through.
  if (size < CELL || size % CELL != 0) {
    error = "icon size " + std::to_string(size) + " is not a multiple of 16";
    return std::nullopt;
  }
  const char* names[] = {OWNER, CLONE, GOAL, GRASS};
  const Engine::PixelImage* frames[4] = {};
  for (int i = 0; i < 4; ++i) {
    frames[i] = FirstFrame(sprites, names[i]);
    if (!frames[i] || frames[i]->Width != CELL || frames[i]->Height != CELL) {
      error = std::string("no 16x16 sprite '") + names[i] + "' in the sheets";
      return std::nullopt;
    }
  }
  Engine::PixelImage out(size, size);
  // Too small for the whole picture, or not a whole scale of it: the owner alone.
  if (size % (2 * CELL) != 0) {
    // 48 is not a multiple of 32, so the owner is drawn at scale 3.
    Blit(*frames[0], 0, 0, size / CELL, out);
    return out;
  }
  const int scale = size / (2 * CELL);
  Blit(*frames[1], 0, 1, scale, out);
  Blit(*frames[0], 0, 0, scale, out);
  Blit(*frames[2], 1, 0, scale, out);
  Blit(*frames[3], 1, 1, scale, out);
  return out;
}

}  // namespace IconTools
