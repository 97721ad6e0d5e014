#pragma once
#include "engine/core/Math.h"

namespace Engine {

/// A rectangle in window pixels, origin top-left.
struct PixelRect {
  /// Top-left corner and size, in window pixels.
  float x = 0, y = 0, width = 0, height = 0;
};

/// The window's size and the letterboxed 9:16 area everything is drawn into. UI layout units
/// (1080 x 1920, origin top-left) map onto that area.
class Screen {
 public:
  /// Width of the layout space every UI position is written in.
  static constexpr float LAYOUT_WIDTH = 1080.0f;
  /// Height of the layout space every UI position is written in.
  static constexpr float LAYOUT_HEIGHT = 1920.0f;

  /// Window size in pixels; the platform sets it at start-up and on every resize.
  static Vector2Int WindowSize() { return windowSize; }
  static void SetWindowSize(Vector2Int size) { windowSize = size; }

  /// The largest 9:16 rectangle centred in the window.
  static PixelRect Letterbox();
  /// Window pixels to layout units and back.
  static Vector2 WindowToLayout(Vector2 pixel);
  /// The inverse of WindowToLayout, for drawing and for scripted pointer presses.
  static Vector2 LayoutToWindow(Vector2 layout);

 private:
  static inline Vector2Int windowSize{540, 960};
};

}  // namespace Engine
