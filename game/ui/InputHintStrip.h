#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiText;
}

namespace Game::UI {

/// Two lines of key or button hints along the bottom of the game screen, in the language of the
/// device the player used last: the keyboard's (also for the mouse and before any press), the
/// gamepad's, and nothing for touch, where the buttons speak for themselves. Only the buttons the
/// stage has are named: no clone on a stage without clones, no switch before the switch exists.
/// The keyboard's name the keys bound now; the words are the language in use.
class InputHintStrip : public Engine::Component {
 public:
  /// The hints of one device for a stage with or without clones and the switch.
  static std::string Hints(bool isGamepad, bool hasClone, bool hasSwitch);

  // Scene data (never reassigned): the text, on a child of this object.
  Engine::Ref<Engine::UiText> text;

 protected:
  void Update(float deltaTime) override;
};

}  // namespace Game::UI
