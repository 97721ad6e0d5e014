#pragma once

namespace Engine {
class World;
}

namespace Scenes {

/// The world behind the menu screens (title and stage select): the camera with the game's sky,
/// drifting clouds, far hills and a strip of grassy ground along the bottom edge, optionally
/// with the three skins stacked on it.
class TitleBackdrop {
 public:
  /// World units; the camera frames the same 12 units of height as the game screen's home view.
  static constexpr float CAMERA_SIZE = 6.0f;

  /// Builds the camera and the scenery as root objects of the scene being built. `groundRows`
  /// rows of ground (at least 1); `withStack` puts the three-skin stack on the ground.
  static void Build(Engine::World& world, int groundRows, bool withStack);
  /// Layout units from the bottom edge of the screen to the top of `groundRows` rows of ground.
  static float GroundTop(int groundRows);
};

}  // namespace Scenes
