#pragma once
#include "common/UiPalette.h"
#include "engine/core/Math.h"

namespace Engine {
class SceneObject;
}
namespace Game::Input {
class InputListener;
}

namespace Scenes {

/// The game screen's canvas: along the top the retry, undo and hint buttons on the left, the
/// stage-select and settings buttons on the right, under them the stage caption and the move
/// counter; the dead-end prompt below those; the retry overlay; and, at the bottom of the
/// portrait screen, the input pad with its four buttons.
class GameHud {
 public:
  /// Layout of the pad (layout units, y up from the bottom edge): its buttons' size, their
  /// centres' height and the x of each centre, in the pad's order left, right, clone, switch.
  static constexpr float PAD_BUTTON_SIZE = 230.0f;
  static constexpr float PAD_BUTTON_Y = 230.0f;
  static constexpr float PAD_BUTTON_X[4] = {160.0f, 420.0f, 660.0f, 920.0f};
  /// Layout of the HUD buttons: size and distance of their centres from the top edge.
  static constexpr float HUD_BUTTON_SIZE = 150.0f;
  static constexpr float HUD_BUTTON_TOP = 110.0f;
  /// The x of the retry, undo and hint buttons' centres from the left edge.
  static constexpr float HUD_LEFT_X[3] = {110.0f, 278.0f, 446.0f};
  /// Distance of the caption line (stage number, moves, or the dead-end prompt in their place)
  /// from the top edge, and its height: nothing of a stage may reach into it.
  static constexpr float CAPTION_TOP = 250.0f;
  static constexpr float CAPTION_HEIGHT = 100.0f;
  /// The key hints under the pad: em size in layout units and ink.
  static constexpr float HINTS_EM = 40.0f;
  static constexpr Engine::Color HINTS_INK = Common::UiPalette::INK;
  /// Pad buttons carry negative ids so that the repeat lock never holds them back.
  static constexpr int PAD_BUTTON_IDS[4] = {-1, -2, -3, -4};
  /// HUD buttons lock against a second tap until the HUD shows them again.
  static constexpr int RETRY_BUTTON_ID = 1;
  static constexpr int SETTINGS_BUTTON_ID = 2;
  static constexpr int SELECT_BUTTON_ID = 3;
  /// Undo and hint are pressed again and again: exempt from the repeat lock.
  static constexpr int UNDO_BUTTON_ID = -5;
  static constexpr int HINT_BUTTON_ID = -6;

  /// Builds the canvas as a root object of the scene being built and returns the pad listener.
  static Game::Input::InputListener& Build();
};

}  // namespace Scenes
