#include "screens/thanks/ThanksUIController.h"

#include <string>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiText.h"

namespace Thanks::UI {

namespace {

constexpr const char* TOTAL_KEY = "thanks.total";

Engine::MessageArgs TotalArgs(const std::map<std::int32_t, std::int32_t>& bestMoves,
                              std::int32_t stageCount) {
  std::int64_t total = 0;
  for (const auto& [stageId, moves] : bestMoves)
    if (stageId >= 1 && stageId <= stageCount) total += moves;
  return {{"count", std::to_string(total)}};
}

}  // namespace

std::string ThanksUIController::TotalCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                             std::int32_t stageCount) {
  return Engine::Localization::Text(TOTAL_KEY, TotalArgs(bestMoves, stageCount));
}

void ThanksUIController::OnCreated() {
  const Common::Save::SaveManager* save = Common::Save::SaveManager::I();
  if (totalText)
    Engine::LocalizedText::Of(*totalText)
        .Set(TOTAL_KEY, TotalArgs(save ? save->BestMoves() : std::map<std::int32_t, std::int32_t>{},
                                  stageCount));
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
