#pragma once

namespace Engine {

/// Steps every running tween and sequence once a frame. (Filled in by the tween module.)
class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  static TweenRunner& Current();
  /// Frame phase 6.
  void Step(float deltaTime);
};

}  // namespace Engine
