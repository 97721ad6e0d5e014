#pragma once
#include <string>

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Scenes {

/// What every menu screen (title, stage select, the editor, the ending) stands on.
class MenuScreen {
 public:
  /// Makes the services, the screen's own transition manager and the backdrop (`groundRows` rows
  /// of ground, the three-skin stack on it when `withStack`), then a canvas named `canvasName`
  /// filling the window, which it returns for the screen's widgets.
  static Engine::SceneObject& Begin(Engine::World& world, const std::string& canvasName,
                                    int groundRows, bool withStack);
};

}  // namespace Scenes
