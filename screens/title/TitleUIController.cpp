/*
 * Drives the title screen from the logo's fade-in to the change of scene. OnCreated hides
 * everything and subscribes to the play button, then OnStarted begins the fade that ends by
 * showing the buttons. One sequence member holds whichever fade is current, so Play finishes the
 * fade-in before it starts the fade-out. Update only handles Escape, using the window states of
 * this frame and the last.
 */
#include "screens/title/TitleUIController.h"

#include "common/audio/AudioManager.h"
#include "common/audio/MasterVolume.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "utilities/ColorExtensions.h"

namespace Title::UI {

void TitleUIController::OnCreated() {
  // The credits window, its button, the play button and the logo are used unchecked, so the scene
  // must supply them; the other objects may be null.
  creditWindow->SetActive(false);
  if (quitWindow) quitWindow->SetActive(false);
  creditButtonObj->SetActive(false);
  if (makeButtonObj) makeButtonObj->SetActive(false);
  if (quitButtonObj) quitButtonObj->SetActive(false);
  if (gearButtonObj) gearButtonObj->SetActive(false);
  playButton->Object().SetActive(false);
  Utilities::ColorExtensions::SetAlpha(*logoImage, 0.0f);
  playButton->OnClickStream()
      .Subscribe([this](Engine::Unit) { OnPlayButton(); })
      .AddTo(playButton->Object());
}

void TitleUIController::OnStarted() {
  TransitionIn();
  Common::Audio::MasterVolume::ApplySaved(TITLE_VOLUME_SHARE);
  Common::Audio::AudioManager::I()->BGMPlay("title", MUSIC_FADE_IN);
}

void TitleUIController::OnCreditButton() {
  creditWindow->SetActive(true);
}

void TitleUIController::OnCloseCreditButton() {
  creditWindow->SetActive(false);
}

void TitleUIController::OnMakeButton() {
  using Common::Transition::TransitionManager;
  TransitionManager::I()->PreLoad(Common::Transition::SceneName::Editor, false);
  TransitionManager::I()->AllowTransition();
}

void TitleUIController::OnQuitButton() {
  Engine::Runtime::Current().RequestQuit();
}

void TitleUIController::OnQuitNoButton() {
  if (quitWindow) quitWindow->SetActive(false);
}

bool TitleUIController::IsQuitAsked() const {
  return quitWindow && quitWindow->ActiveSelf();
}

void TitleUIController::Update(float) {
  const bool creditOpen = creditWindow->ActiveSelf();
  const bool escape = Engine::Runtime::Current().Input().GetKeyDown(Engine::Key::Escape);
  if (escape && quitWindow) {
    if (IsQuitAsked()) {
      // The open question takes Escape first, so one press never both shuts and reopens it.
      // Otherwise the quit button must be showing, which rules out asking during the fade-in or
      // after Play.
      OnQuitNoButton();
    } else if (!creditOpen && !wasCreditOpen && !isSettingsOpen && !wasSettingsOpen &&
               quitButtonObj && quitButtonObj->ActiveSelf()) {
      quitWindow->SetActive(true);
      Common::Audio::AudioManager::I()->SEPlay("buttonDown");
    }
  }
  // Stored after the check, so it holds the last frame's state: if credits shut earlier in this
  // frame, creditOpen is already false but wasCreditOpen is still true, and the same Escape asks
  // nothing.
  wasCreditOpen = creditOpen;
  wasSettingsOpen = isSettingsOpen;
}

void TitleUIController::ShowButtons(bool show) {
  playButton->Object().SetActive(show);
  creditButtonObj->SetActive(show);
  if (makeButtonObj) makeButtonObj->SetActive(show);
  if (quitButtonObj) quitButtonObj->SetActive(show);
  if (gearButtonObj) gearButtonObj->SetActive(show);
}

void TitleUIController::TransitionIn() {
  sequence.Complete();
  sequence = Engine::Sequence::Create();
  sequence.Append(Engine::Tweens::Fade(*logoImage, 1.0f, LOGO_FADE_DURATION))
      .AppendInterval(BUTTONS_DELAY)
      .AppendCallback([this] { ShowButtons(true); })
      .BindTo(Object());
}

void TitleUIController::OnPlayButton() {
  sequence.Complete();
  // Hidden after the fade-in is completed, because that sequence's callback shows the buttons.
  ShowButtons(false);
  Common::Audio::AudioManager::I()->SEPlay("buttonUp");
  using Common::Transition::TransitionManager;
  TransitionManager::I()->PreLoad(Common::Transition::SceneName::Select, false);
  sequence = Engine::Sequence::Create();
  // The scene is preloaded while the logo fades, but the change is allowed only once the fade
  // completes.
  sequence.Append(Engine::Tweens::Fade(*logoImage, 0.0f, LOGO_FADE_DURATION))
      .OnComplete([] { TransitionManager::I()->AllowTransition(); })
      .BindTo(Object());
}

}  // namespace Title::UI
