#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "common/UiPalette.h"
#include "engine/core/Math.h"
#include "engine/text/MessageCatalogue.h"

namespace Common {
class ButtonController;
}
namespace Common::Access {
class UiSizeGroup;
}
namespace Engine {
class SceneObject;
class UiImage;
class UiText;
}  // namespace Engine

namespace Scenes {

/// The pieces every screen's canvas is built from: texts, pixel images and the game's buttons.
class UiKit {
 public:
  /// How a button looks: its base sprite and the one shown while held.
  struct ButtonLook {
    const char* base;
    const char* pressed;
    /// Layout units per sprite pixel of the base's nine-slice border.
    float borderScale = 1.0f;
    /// How far the face sinks while held.
    float pressOffset = 10.0f;
  };

  /// A text on `object` that pointers pass through.
  static Engine::UiText& Text(Engine::SceneObject& object, const std::string& text, float emSize,
                              Engine::Color color = Common::UiPalette::INK);
  /// A text on `object` showing catalogue message `key` (with `args`) in the language in use,
  /// set again when the language changes, and set smaller when it would not fit the object's
  /// width; pointers pass through it.
  static Engine::UiText& Label(Engine::SceneObject& object, std::string key, float emSize,
                               Engine::Color color = Common::UiPalette::INK,
                               Engine::MessageArgs args = {});
  /// An image of sprite `sprite` on `object`, its border at `borderScale` units per pixel.
  static Engine::UiImage& Image(Engine::SceneObject& object, const char* sprite,
                                float borderScale = 1.0f);
  /// Makes `object` a button: the base image and UiButton, a child "Face" that `buildFace` lays
  /// out and fills (it sinks while held), then the ButtonController. `id` is the repeat-lock id,
  /// `action` the script and key action (none when null).
  static Common::ButtonController& Button(
      Engine::SceneObject& object, const ButtonLook& look, std::int32_t id, const char* action,
      const std::function<void(Engine::SceneObject& face)>& buildFace);
  /// A child `name` of `parent` covering it, that grows with the interface's size about `pivot`
  /// (0..1 of the parent: the edge or corner the group keeps to). What is built on it keeps its
  /// places at 100%.
  static Common::Access::UiSizeGroup& SizeGroup(Engine::SceneObject& parent,
                                                const std::string& name, Engine::Vector2 pivot);
};

}  // namespace Scenes
