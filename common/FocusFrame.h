#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class UiImage;
}  // namespace Engine

namespace Common {

/// The keyboard and gamepad highlight of every screen: an ink ring with a butter-yellow ring
/// inside it, standing OUTSET out of the button it frames and breathing from yellow to orange.
/// It is laid over the face of the framed button (under any sticker on top), so it sinks and
/// vanishes with the button.
class FocusFrame : public Engine::Component {
 public:
  /// Layout units the frame stands out of the button on every side.
  static constexpr float OUTSET = 22.0f;
  /// One pixel of the frame's art, in layout units (the buttons' own pixel size).
  static constexpr float PIXEL = 6.0f;
  /// Seconds per breath of the frame (its yellow warms to orange and back).
  static constexpr float PULSE_PERIOD = 0.9f;

  /// Builds a hidden frame named `name` under `parent`.
  static FocusFrame& Create(Engine::SceneObject& parent, const std::string& name);

  /// Shows the frame around `button`; a new button starts a new breath.
  void Frame(Engine::SceneObject& button);
  /// Hides the frame where it is.
  void Hide();
  /// The button framed now (null when hidden).
  Engine::SceneObject* Framed() const;
  /// Whether it breathes; a still frame keeps the yellow (a choice that has been made).
  void SetBreathing(bool on);

 protected:
  void Update(float deltaTime) override;

 private:
  void SetGlow(float amount);

  std::vector<Engine::Ref<Engine::UiImage>> glow;
  Engine::Ref<Engine::SceneObject> framed;
  float pulseTime = 0.0f;
  bool breathing = true;
};

}  // namespace Common
