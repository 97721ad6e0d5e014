#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class SceneObject;
class UiButton;
class UiImage;
}  // namespace Engine

namespace Title::UI {

/// The title screen: the logo fades in, then the play and credits buttons appear. Play fades the
/// logo out and moves on to stage select; make opens the stage editor; credits opens a window that
/// its close button shuts; quit (on the desktop) ends the game at once, while Escape first asks
/// "Quit?" (No focused; Escape again or No shuts the question, Yes ends the game). The screen
/// plays "title" at TITLE_VOLUME_SHARE of the saved master volume.
class TitleUIController : public Engine::Component {
 public:
  TitleUIController() = default;

  /// The title's quieter mix: this share of the saved volume (0.16 at the default 0.4).
  static constexpr float TITLE_VOLUME_SHARE = 0.16f / 0.4f;
  /// Seconds of each logo fade, and the pause after the fade-in before the buttons show.
  static constexpr float LOGO_FADE_DURATION = 0.6f;
  static constexpr float BUTTONS_DELAY = 0.6f;
  static constexpr float MUSIC_FADE_IN = 1.0f;

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiImage> logoImage;
  Engine::Ref<Engine::UiButton> playButton;
  Engine::Ref<Engine::SceneObject> creditWindow;
  Engine::Ref<Engine::SceneObject> creditButtonObj;
  /// The stage editor's button; null in a title built without it.
  Engine::Ref<Engine::SceneObject> makeButtonObj;
  /// The quit button, shown with the others; null where a program cannot end itself.
  Engine::Ref<Engine::SceneObject> quitButtonObj;
  /// The gear of the settings window, shown with the other buttons; optional.
  Engine::Ref<Engine::SceneObject> gearButtonObj;
  /// The "Quit?" window; null where a program cannot end itself.
  Engine::Ref<Engine::SceneObject> quitWindow;

  /// Bound to the credits button: opens the credits window.
  void OnCreditButton();
  /// Bound to the close button of the credits window: shuts it.
  void OnCloseCreditButton();
  /// Bound to the make button: opens the stage editor.
  void OnMakeButton();
  /// Bound to the quit button and the question's Yes: ends the game.
  void OnQuitButton();
  /// Bound to the question's No: shuts it.
  void OnQuitNoButton();
  bool IsQuitAsked() const;
  /// The settings window opened over the title (true) or shut: Escape is then its own.
  void SetSettingsOpen(bool open) { isSettingsOpen = open; }

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void Update(float deltaTime) override;

 private:
  void OnPlayButton();
  void TransitionIn();
  void ShowButtons(bool show);

  Engine::Sequence sequence;
  // The Escape that shuts the credits must not ask to quit in the same breath.
  bool wasCreditOpen = false;
  bool isSettingsOpen = false;
  bool wasSettingsOpen = false;
};

}  // namespace Title::UI
