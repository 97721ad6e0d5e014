#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace Common {
class ButtonController;
}
namespace Engine {
class RectTransform;
class SceneObject;
class UiImage;
}  // namespace Engine

namespace Scenes {

/// The building blocks of the menu screens (title and stage select): anchored elements, pixel
/// images and the game's buttons with an icon and an optional label on a sinking face.
/// Positions and sizes are layout units, y up from the anchor.
class TitleWidgets {
 public:
  /// Layout units per sprite pixel of the buttons' nine-slice borders: chunky, like the pad.
  static constexpr float BORDER_SCALE = 6.0f;

  struct ButtonLook {
    const char* base = "button";
    const char* pressed = "button_pressed";
    const char* icon = nullptr;
    float iconSize = 96.0f;
    /// The catalogue key of the text beside the icon; none when empty.
    std::string label;
    float labelSize = 72.0f;
    float pressOffset = 12.0f;
  };

  /// A child showing sprite `sprite` at `pixelScale` layout units per pixel.
  static Engine::UiImage& Picture(Engine::SceneObject& parent, const std::string& name,
                                  const char* sprite, Engine::Vector2 anchor,
                                  Engine::Vector2 position, float pixelScale);
  /// A button child of `parent`: base image, UiButton and ButtonController on the object, the
  /// face (icon and label) as its first child. `id` is the repeat-lock id, `action` the script
  /// and key action.
  static Common::ButtonController& Button(Engine::SceneObject& parent, const std::string& name,
                                          const ButtonLook& look, Engine::Vector2 anchor,
                                          Engine::Vector2 position, Engine::Vector2 size,
                                          std::int32_t id, const char* action);
};

}  // namespace Scenes
