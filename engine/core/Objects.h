#pragma once
// Free functions through which game code creates and destroys objects in the current world.
#include "engine/core/World.h"

namespace Engine {

/// Builds `blueprint` at `position` (world units) and `rotation` (degrees), optionally under
/// `parent`; returns the new root.
inline SceneObject& Instantiate(const Template& blueprint, Vector3 position = {},
                                float rotation = 0.0f, Transform* parent = nullptr) {
  return World::Current().Instantiate(blueprint, position, rotation, parent);
}
/// Creates an empty object under `parent` (a root when null).
inline SceneObject& CreateObject(std::string name, Transform* parent = nullptr) {
  return World::Current().CreateObject(std::move(name), parent);
}
/// Deferred destruction of `object` and its subtree at the end of the frame.
inline void Destroy(SceneObject& object) {
  object.Destroy();
}

/// The first component of type T on an active object of the current world.
template <class T>
T* FindComponent() {
  return World::Current().FindComponent<T>();
}

}  // namespace Engine
