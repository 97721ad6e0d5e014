/*
 * Registers the box with the contact system while it is enabled and works out its world corners
 * from the transform on each call, so moving the object needs no update here.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/ContactSystem2D.h"

namespace Engine {

BoxCollider2D::~BoxCollider2D() {
  ContactSystem2D::Remove(*this);
}

void BoxCollider2D::OnEnabled() {
  ContactSystem2D::Add(*this);
}

void BoxCollider2D::OnDisabled() {
  ContactSystem2D::Remove(*this);
}

Vector2 BoxCollider2D::WorldMin() const {
  const Transform& t = Object().GetTransform();
  const Vector3 p = t.Position();
  const Vector3 s = t.LossyScale();
  const Vector2 center{p.x + Offset.x * s.x, p.y + Offset.y * s.y};
  // The absolute value keeps the minimum below the maximum under a mirrored scale: size 2 at scale
  // -3 gives half-width 3. The offset keeps its sign and so mirrors with the object.
  return {center.x - std::fabs(Size.x * s.x) * 0.5f, center.y - std::fabs(Size.y * s.y) * 0.5f};
}

Vector2 BoxCollider2D::WorldMax() const {
  const Transform& t = Object().GetTransform();
  const Vector3 p = t.Position();
  const Vector3 s = t.LossyScale();
  const Vector2 center{p.x + Offset.x * s.x, p.y + Offset.y * s.y};
  return {center.x + std::fabs(Size.x * s.x) * 0.5f, center.y + std::fabs(Size.y * s.y) * 0.5f};
}

bool BoxCollider2D::Overlaps(const BoxCollider2D& other) const {
  const Vector2 aMin = WorldMin(), aMax = WorldMax();
  const Vector2 bMin = other.WorldMin(), bMax = other.WorldMax();
  // The boxes overlap only if their ranges meet on both axes.
  return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y;
}

}  // namespace Engine
