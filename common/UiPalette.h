#pragma once
#include "engine/core/Math.h"

namespace Common {

/// The colours every screen's text, glyphs and frames share, taken from the art's palette.
struct UiPalette {
  /// The outline ink of the pixel art: text and dark glyphs.
  static constexpr Engine::Color INK{0.102f, 0.110f, 0.173f, 1.0f};
  /// The art's white: glyphs on coloured buttons.
  static constexpr Engine::Color WHITE{0.957f, 0.957f, 0.957f, 1.0f};
  /// The cream of the button faces and panels.
  static constexpr Engine::Color CREAM{1.0f, 0.945f, 0.839f, 1.0f};
  /// The butter yellow of the stars, the clear's caption and the focus frame.
  static constexpr Engine::Color BUTTER{1.0f, 0.804f, 0.459f, 1.0f};
  /// The pale sky behind the title and the board.
  static constexpr Engine::Color SKY{0.561f, 0.827f, 0.941f, 1.0f};

  /// `color` at opacity `alpha`: the quiet inks of hints and placeholders.
  static constexpr Engine::Color Faded(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
};

}  // namespace Common
