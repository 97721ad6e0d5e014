#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "scenes/shared/GameSceneOptions.h"

namespace Engine {
class SceneObject;
}

namespace Scenes {

/// The settings of a menu screen (title, stage select): a gear on the screen's canvas that opens
/// the game's settings window, built with the skin service it needs.
class MenuSettings {
 public:
  /// The gear's size, in layout units.
  static constexpr float GEAR_SIZE = 170.0f;

  /// Builds the gear on `canvas` at `position` from `anchor` (layout units, y up) and the window
  /// (in the scene being built). `onShown` is told true while the window is open (the screen
  /// sets its own controls aside) and false after. Returns the gear's object.
  static Engine::SceneObject& Build(Engine::SceneObject& canvas, const GameSceneOptions& options,
                                    Engine::Vector2 anchor, Engine::Vector2 position,
                                    std::function<void(bool)> onShown);
};

}  // namespace Scenes
