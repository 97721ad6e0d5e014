/*
 * Joins a gear button on a menu's canvas to a settings window on a canvas of its own. Build makes
 * the skin service first because the window is built on it, then the gear, and last ties the two
 * together: a click opens the window, and the window reports back through the caller's callback.
 */
#include "scenes/shared/MenuSettings.h"

#include <utility>

#include "common/ButtonController.h"
#include "common/access/UiSizeGroup.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "game/player/skin/SkinManager.h"
#include "scenes/settings/SettingsCanvas.h"
#include "scenes/shared/SkinCatalogue.h"
#include "scenes/title/TitleWidgets.h"
#include "screens/settings/SettingCanvasController.h"

namespace Scenes {

namespace {

// The gear only opens a window: no repeat lock.
constexpr std::int32_t GEAR_ID = -30;

}  // namespace

Engine::SceneObject& MenuSettings::Build(Engine::SceneObject& canvas,
                                         const GameSceneOptions& options, Engine::Vector2 anchor,
                                         Engine::Vector2 position,
                                         std::function<void(bool)> onShown) {
  Engine::SceneObject& skinObject = Engine::CreateObject("SkinManager");
  auto& skins = skinObject.AddComponent<Game::Player::Skin::SkinManager>();
  // The service holds a pointer into the cached catalogue, which outlives the screen.
  skins.skinDataHolder = &SkinCatalogue::Get(options.AssetDir);
  Settings::SettingCanvasController& window =
      SettingsCanvas::Build(skins, SettingsCanvas::Place::Menu);

  TitleWidgets::ButtonLook look;
  look.icon = "icon_settings";
  look.iconSize = 96.0f;
  auto& gear = TitleWidgets::Button(canvas, "GearButton", look, anchor, position,
                                    {GEAR_SIZE, GEAR_SIZE}, GEAR_ID, SettingsCanvas::GEAR_ACTION);
  // The gear grows in its corner with the interface's size.
  gear.Object().AddComponent<Common::Access::UiSizeGroup>();
  // The click handler copies this pointer, so the window has to exist for as long as the gear can
  // be clicked.
  Settings::SettingCanvasController* opened = &window;
  gear.onClick.push_back([opened] { opened->Open(); });
  window.onShown = std::move(onShown);
  return gear.Object();
}

}  // namespace Scenes
