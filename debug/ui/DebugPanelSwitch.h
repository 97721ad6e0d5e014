#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputState.h"

namespace Engine {
class SceneObject;
}

namespace Debugs::UI {

/// Keeps the debug panel out of the player's way: the scene builds the panel hidden and
/// `toggleKey` shows or hides it. Sits on an object that stays active (not on the panel itself).
class DebugPanelSwitch : public Engine::Component {
 public:
  // Scene data.
  Engine::Ref<Engine::SceneObject> panel;
  Engine::Key toggleKey = Engine::Key::F3;

  /// Shows the panel when hidden and hides it when shown.
  void Toggle();

 protected:
  void Update(float deltaTime) override;
};

}  // namespace Debugs::UI
