/*
 * Keeps the parent and child links of the scene tree and converts between local and world values
 * by recursing up the parent chain. Only local values are stored, so the world setters convert
 * through the parent before writing. SetParent ties both halves together: it reads world values
 * under the old parent, relinks, then writes them back under the new one.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

// Turns x and y counter-clockwise and keeps z: 90 degrees takes (1, 0) to about (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float c = std::cos(degrees * DEG_TO_RAD);
  const float s = std::sin(degrees * DEG_TO_RAD);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Transform::Find(std::string_view name) const {
  for (auto* child : children)
    if (child->object.Name() == name) return child;
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (!parent) return 0;
  auto it = std::find(parent->children.begin(), parent->children.end(), this);
  return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& list = parent->children;
  std::erase(list, this);
  // The index counts positions after this transform was taken out: in [A, B, C], moving A to 2
  // gives [B, C, A]. The upper limit is the list size, which appends.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
  if (newParent == parent) return;
  for (auto* p = newParent; p; p = p->parent) assert(p != this && "parenting into own subtree");
  // Activity, world values and scene depend on the old parent chain, so they are read before the
  // links change.
  const bool wasActive = object.ActiveInHierarchy();
  const Vector3 worldPos = Position();
  const float worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  const SceneHandle oldScene = object.Scene();
  if (parent) std::erase(parent->children, this);
  parent = newParent;
  if (parent) {
    parent->children.push_back(this);
  } else {
    // Scene() reads the root's handle, so a child that becomes a root must take over the scene of
    // its former root.
    object.scene = oldScene;
  }
  if (keepWorldPosition) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 2 under a parent scale of 4 gives local scale 0.5. On an axis where the parent's
    // scale is zero, the world scale is stored unchanged to avoid dividing by zero.
    const Vector3 ps = parent ? parent->LossyScale() : Vector3{1, 1, 1};
    localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  object.PropagateActivity(wasActive);
  // Moved out of a tree whose Destroy is pending, the object would be marked but never collected:
  // it stays doomed wherever it goes, as its own root of destruction.
  if (object.IsDestroyPending()) object.GetWorld().ScheduleDestroy(object);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale comes first, then rotation, then translation: with scale 2, rotation 90 and position (5,
  // 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
  Vector3 p{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
  p = Rotate(p, localRotation) + localPosition;
  return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes the steps of TransformPoint in reverse, outermost parent first. An axis with zero scale
  // cannot be inverted and gives 0.
  Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition, -localRotation);
  return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0,
          localScale.z != 0 ? p.z / localScale.z : 0};
}

Vector3 Transform::Position() const {
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
  localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

// Angles are summed without wrapping, so 270 under a parent at 180 gives 450.
float Transform::Rotation() const {
  return parent ? parent->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation = parent ? worldDegrees - parent->Rotation() : worldDegrees;
}

Vector3 Transform::LossyScale() const {
  if (!parent) return localScale;
  const Vector3 p = parent->LossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

}  // namespace Engine
