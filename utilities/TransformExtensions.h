#pragma once

namespace Engine {
class Transform;
}

namespace Utilities {

/// Small moves and clean-ups of scene objects by their transforms.
class TransformExtensions {
 public:
  TransformExtensions() = delete;

  /// Destroys the object of every direct child, last child first. Deferred like every destroy:
  /// the children are gone after the current frame.
  static void DestroyChildren(Engine::Transform& transform);
  /// Moves the world position along one axis, keeping the other two.
  static void SetPosX(Engine::Transform& transform, float x);
  static void SetPosY(Engine::Transform& transform, float y);
  static void SetPosZ(Engine::Transform& transform, float z);
};

}  // namespace Utilities
