#include "engine/render/internal/AtlasPacker.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>

namespace Engine {

namespace {

bool TryPack(const std::vector<const PixelImage*>& images, Vector2Int size, int padding,
             std::vector<stbrp_rect>& rects) {
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(size.x));
  stbrp_context context;
  stbrp_init_target(&context, size.x, size.y, nodes.data(), static_cast<int>(nodes.size()));
  rects.assign(images.size(), stbrp_rect{});
  for (std::size_t i = 0; i < images.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = images[i]->Width + 2 * padding;
    rects[i].h = images[i]->Height + 2 * padding;
  }
  return rects.empty() ||
         stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// The next size to try: a wide atlas (twice as wide as high) becomes square, a square one wide
// at twice its width. Each step doubles the area, so no texel is spent that a smaller size saves.
Vector2Int Larger(Vector2Int size) {
  return size.x > size.y ? Vector2Int{size.x, size.x} : Vector2Int{size.x * 2, size.y};
}

void Blit(const PixelImage& image, PixelImage& atlas, int ox, int oy, int padding) {
  // The padding repeats the nearest edge pixel (clamped source coordinates).
  for (int y = -padding; y < image.Height + padding; ++y) {
    const int sy = std::clamp(y, 0, image.Height - 1);
    // For width 3 and padding 1, x runs from -1 to 3 and reads columns 0, 0, 1, 2, 2.
    for (int x = -padding; x < image.Width + padding; ++x) {
      const int sx = std::clamp(x, 0, image.Width - 1);
      const std::uint8_t* src = image.At(sx, sy);
      std::copy(src, src + 4, atlas.At(ox + x, oy + y));
    }
  }
}

}  // namespace

bool AtlasPacker::Pack(const std::vector<const PixelImage*>& images, PixelImage& atlas,
                       std::vector<Vector2Int>& origins, int padding) {
  long area = 0;
  for (const PixelImage* image : images)
    area += long{image->Width + 2 * padding} * long{image->Height + 2 * padding};
  Vector2Int size{64, 32};
  while (long{size.x} * size.y < area && size.y < MAX_SIZE) size = Larger(size);
  std::vector<stbrp_rect> rects;
  while (!TryPack(images, size, padding, rects)) {
    if (size.y >= MAX_SIZE) return false;
    size = Larger(size);
  }
  atlas = PixelImage(size.x, size.y);
  origins.assign(images.size(), Vector2Int{});
  for (const stbrp_rect& r : rects) {
    const auto i = static_cast<std::size_t>(r.id);
    origins[i] = {r.x + padding, r.y + padding};
    if (images[i]->Empty()) continue;
    Blit(*images[i], atlas, origins[i].x, origins[i].y, padding);
  }
  return true;
}

}  // namespace Engine
