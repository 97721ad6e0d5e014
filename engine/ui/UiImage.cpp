/*
 * Turns an image's rectangle and sprite into painter quads: one flat quad without a sprite, one
 * textured quad for a sprite without a border, and up to nine for a sprite with one. An element
 * without a positive size, or with a fully transparent colour, emits nothing. Mirroring is settled
 * first by swapping texture coordinates, so the branches after it only read the swapped pair.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UiPainter.h"

namespace Engine {

void UiImage::Paint(UiPainter& painter, float groupAlpha) const {
  const RectTransform* rect = Rect();
  if (!rect) return;
  const UiRect r = rect->LayoutRect();
  if (r.width <= 0 || r.height <= 0) return;
  const Color color = DrawColor(groupAlpha);
  if (color.a <= 0.0f) return;
  if (!sprite) {
    painter.Rect(r, WHITE_TEXTURE, {0, 0}, {1, 1}, color);
    return;
  }
  Vector2 uvMin = sprite->uvMin;
  Vector2 uvMax = sprite->uvMax;
  const Vector2 scale = rect->CanvasScale();
  // A mirrored element shows its picture mirrored.
  if (scale.x < 0) std::swap(uvMin.x, uvMax.x);
  if (scale.y < 0) std::swap(uvMin.y, uvMax.y);
  if (!sprite->HasBorder()) {
    if (FillsWindow) {
      // The window's corners in layout units: outside the 9:16 area they run past 0..1080.
      const Vector2 windowMin = Screen::WindowToLayout({0.0f, 0.0f});
      const Vector2 size{static_cast<float>(Screen::WindowSize().x),
                         static_cast<float>(Screen::WindowSize().y)};
      const Vector2 windowMax = Screen::WindowToLayout(size);
      const UiRect window{windowMin.x, windowMin.y, windowMax.x - windowMin.x,
                          windowMax.y - windowMin.y};
      // The same painter goes on to draw later graphics, so the unclipped state covers this one
      // quad and is cleared straight after.
      painter.SetUnclipped(true);
      painter.Rect(window, sprite->texture, uvMin, uvMax, color);
      painter.SetUnclipped(false);
      return;
    }
    painter.Rect(r, sprite->texture, uvMin, uvMax, color);
    return;
  }
  // Nine slices: borders in layout units, shrunk together when the rectangle is smaller.
  float left = static_cast<float>(sprite->border[0]) * BorderScale;
  float bottom = static_cast<float>(sprite->border[1]) * BorderScale;
  float right = static_cast<float>(sprite->border[2]) * BorderScale;
  float top = static_cast<float>(sprite->border[3]) * BorderScale;
  // Borders of 30 and 30 in a rectangle 30 wide give 0.5, so each shrinks to 15 and the middle
  // column has no width, which the cell test below skips.
  const float fitX = left + right > r.width ? r.width / (left + right) : 1.0f;
  const float fitY = top + bottom > r.height ? r.height / (top + bottom) : 1.0f;
  left *= fitX, right *= fitX, top *= fitY, bottom *= fitY;
  // At least 1, so a sprite with a zero pixel size cannot cause a division by zero in `du` and
  // `dv`, the texture distance per sprite pixel.
  const float px = static_cast<float>(std::max(1, sprite->pixelSize.x));
  const float py = static_cast<float>(std::max(1, sprite->pixelSize.y));
  const float du = (uvMax.x - uvMin.x) / px;
  const float dv = (uvMax.y - uvMin.y) / py;
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  // Rows run from the top down, so `border[3]` sizes the first row and `border[1]` the last.
  const float ys[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
  const float us[4] = {uvMin.x, uvMin.x + sprite->border[0] * du, uvMax.x - sprite->border[2] * du,
                       uvMax.x};
  const float vs[4] = {uvMin.y, uvMin.y + sprite->border[3] * dv, uvMax.y - sprite->border[1] * dv,
                       uvMax.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const UiRect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      painter.Rect(cell, sprite->texture, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
    }
  }
}

}  // namespace Engine
