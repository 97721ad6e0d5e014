#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class UiButton;
class UiImage;
}  // namespace Engine
namespace Game::Player::Skin {
class SkinManager;
}

namespace Settings {

/// The settings window. On the game screen it opens over the paused stage on every settings
/// event, leads to the stage-select screen, and its close button resumes play a moment later; on
/// the menus it opens from their gear and only shuts. Everywhere it shows the current skin's
/// picture and steps to the next skin on a press of the skin button.
class SettingCanvasController : public Engine::Component {
 public:
  SettingCanvasController() { SetWantsUpdate(false); }

  /// The delay between closing the window and play resuming, in seconds.
  static constexpr float RESUME_DELAY = 0.1f;

  // Scene data (never reassigned).
  Engine::Ref<Engine::SceneObject> settingsWindow;
  Engine::Ref<Engine::UiImage> skinImage;
  Engine::Ref<Game::Player::Skin::SkinManager> skinManager;
  Engine::Ref<Engine::UiButton> changeSkinButton;
  /// False on the menus: no settings state to enter or leave.
  bool isInGame = true;
  /// Told true when the window opens and false when it shuts (a menu sets its own controls
  /// aside meanwhile).
  std::function<void(bool)> onShown;

  /// Opens the window (the menus' gear).
  void Open();

  /// The close button: hides the window and resumes play RESUME_DELAY seconds later.
  void HideSettingsWindow();
  /// The stage-select button: leaves for the stage-select screen, once per opening.
  void OnStageSelectButton();

  bool IsShow() const { return isShow; }

 protected:
  void OnCreated() override;

 private:
  void ShowSettingsWindow();
  void OnSkinButton();

  bool isShow = false;
};

}  // namespace Settings
