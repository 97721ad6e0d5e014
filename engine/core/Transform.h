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
  explicit Transform(SceneObject& object) : object(object) {}

  SceneObject& Object() const { return object; }
  Transform* Parent() const { return parent; }
  const std::vector<Transform*>& Children() const { return children; }
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform* Child(int index) const { return children.at(static_cast<std::size_t>(index)); }
  /// The direct child named `name`, or null.
  Transform* Find(const std::string_view name) const;
  /// Index among the parent's children.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  /// Re-parents; with `keepWorldPosition` the world position, rotation and scale stay as they are.
  void SetParent(Transform* newParent, bool keepWorldPosition = true);

  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 p) { localPosition = p; }
  /// Degrees, counter-clockwise, about z.
  float LocalRotation() const { return localRotation; }
  void SetLocalRotation(float degrees) { localRotation = degrees; }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 s) { localScale = s; }

  Vector3 Position() const;
  void SetPosition(Vector3 worldPosition);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  /// The product of the scales up the chain (rotation of parents is not folded into scale).
  Vector3 LossyScale() const;

  /// Maps a point from this transform's local space to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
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
