#pragma once

namespace Engine {

class World;

/// Registry of scene builders and the asynchronous loads between them. (Filled in by the scene
/// module.)
class SceneManager {
 public:
  explicit SceneManager(World& world) : world(world) {}
  /// Frame phase 7: advances running load and unload operations.
  void StepOperations();
  /// Frame phase 8, after deferred destruction: activates loads that are ready and allowed.
  void ActivateReady();

 private:
  World& world;
};

}  // namespace Engine
