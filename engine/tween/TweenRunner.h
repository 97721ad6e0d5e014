#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/CurrentInstance.h"

namespace Engine {

class SceneObject;
class TweenNode;

/// Owns every top-level tween and sequence and steps them once a frame (frame phase 6), in the
/// order they were made. Callbacks may make, complete and kill tweens during a step; tweens made
/// during a step begin at the next one. One runner is current at a time (the Runtime's).
class TweenRunner {
 public:
  /// Becomes the current runner until destroyed (the previous one is current again then).
  TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;
  ~TweenRunner();

  /// The runner of the running Runtime (asserts that one exists).
  static TweenRunner& Current();
  /// Whether a runner exists.
  static bool HasCurrent();

  /// Frame phase 6: advances every tween made before this step by `deltaTime` seconds.
  void Step(float deltaTime);
  /// Kills every tween and sequence without callbacks.
  void KillAll();
  /// Kills, without callbacks, every top-level tween and sequence bound to `object`.
  void KillTweensOf(const SceneObject& object);
  /// Number of top-level tweens and sequences still active.
  std::size_t ActiveCount() const;

  /// Engine-internal: takes ownership of a new top-level node.
  void Add(std::shared_ptr<TweenNode> node);
  /// Engine-internal: hands a node over to a sequence; returns the runner's reference to it.
  std::shared_ptr<TweenNode> Detach(const TweenNode& node);

 private:
  std::vector<std::shared_ptr<TweenNode>> nodes;
  CurrentInstance<TweenRunner> currentInstance{*this};
};

}  // namespace Engine
