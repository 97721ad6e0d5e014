#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;

/// Position, rotation (degrees about z) and scale of a SceneObject relative to its parent, and its
/// place in the hierarchy. World values are derived from the parent chain on every call (scenes are
/// small; nothing is cached that could go stale).
class Transform {
 public:
  /// Engine-internal: every SceneObject makes its own.
  explicit Transform(SceneObject& object) : object(object) {}

  /// The object this transform places.
  SceneObject& Object() const { return object; }
  /// The parent transform, or null for a root.
  Transform* Parent() const { return parent; }
  /// The direct children, in sibling order.
  const std::vector<Transform*>& Children() const { return children; }
  /// Number of direct children.
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// The direct child at `index` (checked).
  Transform* Child(int index) const { return children.at(static_cast<std::size_t>(index)); }
  /// The direct child named `name`, or null.
  Transform* Find(const std::string_view name) const;
  /// Index among the parent's children.
  int SiblingIndex() const;
  /// Moves it to `index` among its parent's children.
  void SetSiblingIndex(int index);
  /// Moves it to the end of its parent's children (drawn last among them).
  void SetAsLastSibling();

  /// Re-parents; with `keepWorldPosition` the world position, rotation and scale stay as they are.
  void SetParent(Transform* newParent, bool keepWorldPosition = true);

  /// Position relative to the parent.
  Vector3 LocalPosition() const { return localPosition; }
  /// Sets the position relative to the parent.
  void SetLocalPosition(Vector3 p) { localPosition = p; }
  /// Degrees, counter-clockwise, about z.
  float LocalRotation() const { return localRotation; }
  /// Sets the rotation relative to the parent, in degrees.
  void SetLocalRotation(float degrees) { localRotation = degrees; }
  /// Scale relative to the parent.
  Vector3 LocalScale() const { return localScale; }
  /// Sets the scale relative to the parent.
  void SetLocalScale(Vector3 s) { localScale = s; }

  /// World position, through the parent chain.
  Vector3 Position() const;
  /// Places it at `worldPosition`, whatever its parents are.
  void SetPosition(Vector3 worldPosition);
  /// World rotation in degrees: the sum of the chain's rotations.
  float Rotation() const;
  /// Turns it to `worldDegrees` in the world.
  void SetRotation(float worldDegrees);
  /// The product of the scales up the chain (rotation of parents is not folded into scale).
  Vector3 LossyScale() const;

  /// Maps a point from this transform's local space to world space.
  Vector3 TransformPoint(Vector3 local) const;
  /// Maps a world point into this transform's local space.
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class SceneObject;
  friend class World;
  SceneObject& object;
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  Vector3 localPosition{};
  float localRotation = 0.0f;
  Vector3 localScale{1, 1, 1};
};

}  // namespace Engine
