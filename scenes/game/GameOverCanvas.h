#pragma once
#include "engine/core/Template.h"

namespace Scenes {

/// The game-over window of the game scene.
class GameOverCanvas {
 public:
  /// Above the HUD, the pad and the clone row.
  static constexpr int SORT_ORDER = 30;

  /// The canvas template: the caption, with its GameOverCanvasController.
  static Engine::Template Create();
};

}  // namespace Scenes
