#pragma once

namespace Engine {
class SceneManager;
class World;
}  // namespace Engine

namespace Scenes {

struct GameSceneOptions;

/// The "Thanks" scene: the ending after the last stage is cleared for the first time. The menu
/// backdrop, a thank-you caption, the characters of every skin standing in stacks, the total of
/// the best move counts and a button back to the title.
class ThanksScene {
 public:
  static constexpr const char* NAME = "Thanks";
  static constexpr const char* TITLE_ACTION = "title";

  /// Builds the scene's root objects into `world`, with the skins and the stage count of the
  /// catalogues `options` choose.
  static void Build(Engine::World& world, const GameSceneOptions& options);
  /// Registers the builder under "Thanks"; it keeps its own copy of `options`.
  static void Register(Engine::SceneManager& scenes, const GameSceneOptions& options);
};

}  // namespace Scenes
