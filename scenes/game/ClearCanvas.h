#pragma once
#include "engine/core/Template.h"

namespace Game::UI {
class GameStateUIController;
}

namespace Scenes {

/// The clear-screen canvas of the game scene, and the HUD object that opens it and the game-over
/// window.
class ClearCanvas {
 public:
  /// Above the HUD, the pad and the clone row.
  static constexpr int SORT_ORDER = 30;
  /// The script and key actions of the three ways on.
  static constexpr const char* NEXT_ACTION = "next";
  static constexpr const char* REPLAY_ACTION = "replay";
  static constexpr const char* STAGES_ACTION = "stages";

  /// The canvas template: a plate with stars, the caption, the second caption, the player
  /// picture (the current skin's clear frames), the moves line and the Replay, Next and Stages
  /// buttons, with its ClearCanvasController.
  static Engine::Template Create();
  /// A root object of the scene being built carrying the GameStateUIController with the clear and
  /// game-over templates.
  static Game::UI::GameStateUIController& BuildStateUIController();
};

}  // namespace Scenes
