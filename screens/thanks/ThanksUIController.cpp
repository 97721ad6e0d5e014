#include "screens/thanks/ThanksUIController.h"

#include <string>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/ui/UiText.h"

namespace Thanks::UI {

std::string ThanksUIController::TotalCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                             std::int32_t lastStageId, std::int32_t firstStageId) {
  std::int64_t total = 0;
  for (const auto& [stageId, moves] : bestMoves)
    if (stageId >= firstStageId && stageId <= lastStageId) total += moves;
  return "TOTAL " + std::to_string(total) + (total == 1 ? " MOVE" : " MOVES");
}

void ThanksUIController::OnCreated() {
  const Common::Save::SaveManager* save = Common::Save::SaveManager::I();
  if (totalText)
    totalText->SetText(
        TotalCaption(save ? save->BestMoves() : std::map<std::int32_t, std::int32_t>{}, lastStageId,
                     firstStageId));
  if (worldText)
    worldText->SetText(worldNumber > 0 ? "WORLD " + std::to_string(worldNumber) + " CLEARED"
                                       : std::string());
}

void ThanksUIController::OnStarted() {
  Common::Audio::AudioManager::I()->BGMPlay("title", MUSIC_FADE_IN);
}

void ThanksUIController::OnTitleButton() {
  if (isLeaving) return;
  isLeaving = true;
  using Common::Transition::TransitionManager;
  TransitionManager* transition = TransitionManager::I();
  transition->PreLoad(Common::Transition::SceneName::Title, false);
  transition->AllowTransition();
}

}  // namespace Thanks::UI
