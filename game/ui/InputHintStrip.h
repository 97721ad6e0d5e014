#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiText;
}

namespace Game::UI {

/// A line of key or button hints along the bottom of the game screen, in the language of the
/// device the player used last: the keyboard's (also for the mouse and before any press), the
/// gamepad's, and nothing for touch, where the buttons speak for themselves. The keyboard's names
/// the keys bound now, in the language in use.
class InputHintStrip : public Engine::Component {
 public:
  /// The keyboard's hints: the first key of each action (left and right share one entry) and the
  /// action's name.
  static std::string KeyboardHints();
  /// The gamepad's hints: its layout never changes.
  static std::string GamepadHints();
  /// `hints` with a line break between two of its entries (parted by two spaces) wherever the
  /// next entry would not fit `width` at `emSize` in the game font: an entry is never split.
  static std::string Arrange(const std::string& hints, float width, float emSize);

  // Scene data (never reassigned): the text, on a child of this object.
  Engine::Ref<Engine::UiText> text;

 protected:
  void Update(float deltaTime) override;
};

}  // namespace Game::UI
