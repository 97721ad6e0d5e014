/*
 * Edits scene transforms in place: one helper destroys the children's objects, the others read the
 * position, replace one coordinate and write the whole vector back.
 */
#include "utilities/TransformExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Utilities {

void TransformExtensions::DestroyChildren(Engine::Transform& transform) {
  // Counting down keeps the remaining indices valid even if a child were to leave the list; with
  // no children, i starts at -1 and the loop is skipped.
  for (int i = transform.ChildCount() - 1; i >= 0; --i) transform.Child(i)->Object().Destroy();
}

void TransformExtensions::SetPosX(Engine::Transform& transform, float x) {
  Engine::Vector3 position = transform.Position();
  position.x = x;
  transform.SetPosition(position);
}

void TransformExtensions::SetPosY(Engine::Transform& transform, float y) {
  Engine::Vector3 position = transform.Position();
  position.y = y;
  transform.SetPosition(position);
}

void TransformExtensions::SetPosZ(Engine::Transform& transform, float z) {
  Engine::Vector3 position = transform.Position();
  position.z = z;
  transform.SetPosition(position);
}

}  // namespace Utilities
