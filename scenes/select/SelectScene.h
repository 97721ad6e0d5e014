#pragma once

namespace Engine {
class SceneManager;
class World;
}  // namespace Engine

namespace Scenes {

struct GameSceneOptions;

/// The "Select" scene: the back button, the caption, the player's own stages (a window), the
/// scrollable grid of stage buttons (one per stage of the game screen's catalogue), the backdrop,
/// the screen's TransitionManager and the surviving services.
class SelectScene {
 public:
  static constexpr const char* NAME = "Select";
  static constexpr const char* BACK_ACTION = "back";
  /// Opens the window of the player's own stages; its rows answer "your play N", "your edit N".
  static constexpr const char* YOUR_STAGES_ACTION = "your stages";
  /// The back button locks against a second tap: one press leaves for the title.
  static constexpr int BACK_BUTTON_ID = 20;

  /// The grid (layout units): cells of at least GRID_MIN_CELL wide with GRID_SPACING between
  /// slots, in a container GRID_WIDTH wide; GRID_PADDING_BOTTOM covers a partly filled last row.
  static constexpr float GRID_WIDTH = 1000.0f;
  static constexpr float GRID_MIN_CELL = 200.0f;
  static constexpr float GRID_SPACING = 50.0f;
  static constexpr float GRID_PADDING_BOTTOM = 300.0f;
  /// Distance of the grid's view from the top edge of the screen.
  static constexpr float GRID_TOP = 280.0f;

  /// Builds the scene's root objects into `world` (the scene manager's builder). The stage
  /// catalogue is the game screen's (StageCatalogue, as `options` choose it); a broken one is
  /// logged and shows no buttons.
  static void Build(Engine::World& world, const GameSceneOptions& options);
  /// Registers the builder under "Select"; it keeps its own copy of `options`.
  static void Register(Engine::SceneManager& scenes, const GameSceneOptions& options);
};

}  // namespace Scenes
