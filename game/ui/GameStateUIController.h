#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Game::UI {

/// Brings up the end-of-stage canvases: the clear screen a moment after the stage has been taken
/// down, the game-over window at once. Each event makes a new canvas at the top level of the
/// scene; the canvases end themselves (or with the screen), never through this component.
class GameStateUIController : public Engine::Component {
 public:
  GameStateUIController() { SetWantsUpdate(false); }

  /// Scene data: the clear-screen canvas (its root carries a ClearCanvasController).
  Engine::Template clearCanvasTemplate;
  /// Scene data: the game-over canvas (its root carries a GameOverCanvasController).
  Engine::Template gameOverCanvasTemplate;

  /// Seconds from the cleared event to the clear canvas.
  static constexpr float CLEAR_CANVAS_DELAY = 0.1f;

 protected:
  void OnCreated() override;
};

}  // namespace Game::UI
