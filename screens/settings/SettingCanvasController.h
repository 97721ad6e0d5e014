#pragma once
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

/// The game screen's settings window. It opens over the paused stage on every settings event,
/// shows the current skin's picture, steps to the next skin on a press of the skin button, leads
/// to the stage-select screen, and its close button resumes play a moment later.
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
