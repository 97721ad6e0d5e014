#pragma once
#include "engine/core/Math.h"

namespace Scenes {

/// The few colours every screen's text and glyphs share, taken from the art's palette.
struct UiPalette {
  /// The outline ink of the pixel art: text and dark glyphs.
  static constexpr Engine::Color INK{0.102f, 0.110f, 0.173f, 1.0f};
  /// The art's white: glyphs on coloured buttons.
  static constexpr Engine::Color WHITE{0.957f, 0.957f, 0.957f, 1.0f};
  /// The cream of the button faces and panels.
  static constexpr Engine::Color CREAM{1.0f, 0.945f, 0.839f, 1.0f};
};

}  // namespace Scenes
