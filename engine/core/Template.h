#pragma once
#include <functional>
#include <string>

namespace Engine {

class SceneObject;

/// A stored blueprint of a scene object: a name and a function that fills in the new root (its
/// components and children). World::Instantiate builds one.
struct Template {
  /// The name of the root that Instantiate makes.
  std::string name;
  /// Fills in the root: its components and children.
  std::function<void(SceneObject& root)> build;
};

}  // namespace Engine
