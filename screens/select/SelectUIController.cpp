/*
 * Requests the title music on start and, for the back button, preloads the title scene and allows
 * the transition straight away, without a delay.
 */
#include "screens/select/SelectUIController.h"

#include "common/audio/AudioManager.h"
#include "common/transition/TransitionManager.h"

namespace Select::UI {

void SelectUIController::OnStarted() {
  Common::Audio::AudioManager::I()->BGMPlay("title", 0.0f);
}

void SelectUIController::OnTitleButton() {
  using Common::Transition::TransitionManager;
  TransitionManager* transition = TransitionManager::I();
  transition->PreLoad(Common::Transition::SceneName::Title, false);
  transition->AllowTransition();
}

}  // namespace Select::UI
