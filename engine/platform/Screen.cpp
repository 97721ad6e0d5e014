/*
 * Fits a 9:16 box into the window and converts points through it; each call works the box out anew
 * from the current size.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Engine {

PixelRect Screen::Letterbox() {
  // At least 1 pixel, so the box never has zero width or height for WindowToLayout to divide by.
  const float w = static_cast<float>(std::max(1, windowSize.x));
  const float h = static_cast<float>(std::max(1, windowSize.y));
  // The tighter side decides: a 1920 x 1080 window gives 0.5625, so a 607.5 x 1080 box starting at
  // x 656.25.
  const float scale = std::min(w / LAYOUT_WIDTH, h / LAYOUT_HEIGHT);
  const float bw = LAYOUT_WIDTH * scale;
  const float bh = LAYOUT_HEIGHT * scale;
  return {(w - bw) * 0.5f, (h - bh) * 0.5f, bw, bh};
}

Vector2 Screen::WindowToLayout(Vector2 pixel) {
  const PixelRect box = Letterbox();
  return {(pixel.x - box.x) * LAYOUT_WIDTH / box.width,
          (pixel.y - box.y) * LAYOUT_HEIGHT / box.height};
}

Vector2 Screen::LayoutToWindow(Vector2 layout) {
  const PixelRect box = Letterbox();
  return {box.x + layout.x * box.width / LAYOUT_WIDTH,
          box.y + layout.y * box.height / LAYOUT_HEIGHT};
}

}  // namespace Engine
