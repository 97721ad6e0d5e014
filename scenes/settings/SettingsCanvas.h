#pragma once

namespace Game::Player::Skin {
class SkinManager;
}
namespace Settings {
class SettingCanvasController;
}

namespace Scenes {

/// The settings window, on a canvas of its own above the screen: a dimmed screen, a panel with the
/// skin picture and the skin button, the master volume panel, the music and effects sliders, the
/// stage-select button (on the game screen only) and the close button (actions "skin", "volume",
/// "select" and "close"). The game screen opens it through the settings state; the title and the
/// stage select open the same window from their gear. At a larger interface the panel takes the
/// screen and its rows, grown by the whole factor, scroll in one column under the title and the
/// close button.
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

  /// Where the window is built.
  enum class Place { Game, Menu };
  /// The script action of the menus' gear (Escape stays the menus' own way back).
  static constexpr const char* GEAR_ACTION = "gear";

  /// Builds the canvas as a root object of the scene being built; `skinManager` is the scene's
  /// skin service.
  static Settings::SettingCanvasController& Build(Game::Player::Skin::SkinManager& skinManager,
                                                  Place place = Place::Game);
};

}  // namespace Scenes
