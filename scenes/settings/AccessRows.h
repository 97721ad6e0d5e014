#pragma once
#include <functional>

namespace Common {
class MenuFocus;
}
namespace Engine {
class SceneObject;
}

namespace Scenes {

/// The settings window's rows for the language, the motion setting and the interface's size, the
/// button to the key list (actions "language", "motion", "size", "keys"), and the key list itself
/// (a row per action, "reset" and "close"), over the window.
class AccessRows {
 public:
  /// Repeat-lock ids: the rows are pressed again and again.
  static constexpr int LANGUAGE_BUTTON_ID = -13;
  static constexpr int MOTION_BUTTON_ID = -14;
  static constexpr int KEYS_BUTTON_ID = -15;
  static constexpr int SIZE_BUTTON_ID = -16;

  /// Places the rows for the window's wide layout (side by side) or its column (one under the
  /// other, captions on the left), from `topY` down: the captions' middle, or the first row's.
  using Placer = std::function<void(bool wide, float topY)>;

  /// Builds the rows on `panel` from `topY` down (the captions' middle; 350 units in all), the key
  /// list on `window` (hidden), and adds the rows' buttons to `focus`.
  static Placer Build(Engine::SceneObject& panel, float topY, Engine::SceneObject& window,
                      Common::MenuFocus& focus);
};

}  // namespace Scenes
