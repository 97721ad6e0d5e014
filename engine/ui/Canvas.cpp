/*
 * Both queries walk the Transform parent chain on every call, so moving an object under another
 * parent changes the answer at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"

namespace Engine {

bool Canvas::IsRoot(const SceneObject& object) {
  if (!object.GetComponent<Canvas>()) return false;
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    if (t->Object().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootOf(const SceneObject& object) {
  Canvas* found = nullptr;
  // Overwritten at each Canvas met on the way up, so the topmost one wins.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (auto* c = t->Object().GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace Engine
