#pragma once
#include "scenes/shared/GameSceneOptions.h"

namespace Engine {
class SceneManager;
class World;
}  // namespace Engine

namespace Scenes {

/// The "Title" scene: the logo, the play and credits buttons, the credits window, the backdrop
/// with the three skins, the screen's TransitionManager and the surviving services.
class TitleScene {
 public:
  static constexpr const char* NAME = "Title";
  /// Script and key actions of the screen's buttons.
  static constexpr const char* PLAY_ACTION = "play";
  static constexpr const char* CREDITS_ACTION = "credits";
  static constexpr const char* MAKE_ACTION = "make";
  static constexpr const char* CLOSE_ACTION = "close";
  /// The quit button's action (desktop only): it ends the game at once; Escape asks first.
  static constexpr const char* QUIT_ACTION = "quit";
  /// The two answers' actions of the question Escape asks before the game ends.
  static constexpr const char* YES_ACTION = "yes";
  static constexpr const char* NO_ACTION = "no";

  /// Builds the scene's root objects into `world` (the scene manager's builder). Sprites, sound
  /// clips and the font should be loaded; `options` name the assets folder (the settings
  /// window's skins).
  static void Build(Engine::World& world, const GameSceneOptions& options);
  /// Registers the builder under "Title".
  static void Register(Engine::SceneManager& scenes, const GameSceneOptions& options);
};

}  // namespace Scenes
