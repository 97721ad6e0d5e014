#pragma once
#include "engine/core/Template.h"

namespace Game::UI {
class CloneLimitViewer;
}

namespace Scenes {

/// The game scene's row of remaining-clone icons, on a canvas of its own between the HUD and the
/// pad.
class CloneLimitDisplay {
 public:
  /// Layout units: one icon's size, the gap between icons, and the height of the row's centre
  /// above the bottom edge (just over the pad).
  static constexpr float ICON_SIZE = 100.0f;
  static constexpr float ICON_GAP = 14.0f;
  static constexpr float ROW_Y = 440.0f;

  /// The icon template: the frame with the clone picture on it, and its image controller.
  static Engine::Template Item();
  /// Builds the canvas as a root object of the scene being built and returns the row.
  static Game::UI::CloneLimitViewer& Build();
};

}  // namespace Scenes
