#pragma once

namespace Engine {
class SceneManager;
class World;
}  // namespace Engine

namespace Scenes {

struct GameSceneOptions;

/// The "Game" scene: the stage with its manager, builder, player factory and owner model, the
/// camera, the skin manager, the HUD and pad, the surviving services and the screen's entry.
class GameScene {
 public:
  static constexpr const char* NAME = "Game";
  /// The camera's home framing, which every stage's camera offsets are relative to; and the sky.
  static constexpr float HOME_X = 0.0f;
  static constexpr float HOME_Y = 0.0f;
  static constexpr float HOME_Z = -10.0f;
  static constexpr float HOME_SIZE = 6.0f;

  /// Builds the scene's root objects into `world` (the scene manager's builder). Sprites, sound
  /// clips and the font should be loaded; the stage catalogue and the skins are loaded on first
  /// use as `options` say. A broken stage catalogue is logged and no stage starts.
  static void Build(Engine::World& world, const GameSceneOptions& options);
  /// Registers the builder under "Game"; it keeps its own copy of `options`.
  static void Register(Engine::SceneManager& scenes, const GameSceneOptions& options);
};

}  // namespace Scenes
