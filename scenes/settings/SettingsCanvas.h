#pragma once

namespace Game::Player::Skin {
class SkinManager;
}

namespace Scenes {

/// The settings window of the game screen, on a canvas of its own above the HUD: a dimmed screen,
/// a panel with the skin picture and the skin button, the volume panel, the stage-select button
/// and the close button (actions "skin", "volume", "select" and "close").
class SettingsCanvas {
 public:
  /// Draws above the HUD (sort order 0) and takes every touch while the window is open.
  static constexpr int SORT_ORDER = 10;
  /// Repeat-lock ids of the window's buttons; the skin and volume buttons carry negative ids so
  /// that they can be pressed again and again.
  static constexpr int CLOSE_BUTTON_ID = 11;
  static constexpr int SELECT_BUTTON_ID = 12;
  static constexpr int SKIN_BUTTON_ID = -11;
  static constexpr int VOLUME_BUTTON_ID = -12;

  /// Builds the canvas as a root object of the scene being built; `skinManager` is the scene's
  /// skin service.
  static void Build(Game::Player::Skin::SkinManager& skinManager);
};

}  // namespace Scenes
