#include "screens/thanks/ThanksUIController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/ui/UiText.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/StarRating.h"
#include "game/stage/StageDataHolder.h"
#include "screens/select/StageButtonManager.h"

namespace Thanks::UI {

std::string ThanksUIController::TotalCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                             std::int32_t stageCount) {
  std::int64_t total = 0;
  for (const auto& [stageId, moves] : bestMoves)
    if (stageId >= 1 && stageId <= stageCount) total += moves;
  return "TOTAL " + std::to_string(total) + (total == 1 ? " MOVE" : " MOVES");
}

std::string ThanksUIController::ParCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                           const std::vector<std::int32_t>& pars) {
  std::int64_t sum = 0;
  int atPar = 0;
  for (std::size_t k = 0; k < pars.size(); ++k) {
    if (pars[k] < 0) continue;
    sum += pars[k];
    const auto best = bestMoves.find(static_cast<std::int32_t>(k) + 1);
    if (best != bestMoves.end() && best->second <= pars[k]) ++atPar;
  }
  return "PAR " + std::to_string(sum) + " \u00b7 " + std::to_string(atPar) + " / " +
         std::to_string(pars.size()) + " AT PAR";
}

void ThanksUIController::OnCreated() {
  const Common::Save::SaveManager* save = Common::Save::SaveManager::I();
  const std::map<std::int32_t, std::int32_t> none;
  const auto& bestMoves = save ? save->BestMoves() : none;
  if (totalText) totalText->SetText(TotalCaption(bestMoves, stageCount));
  if (!holder || !save) return;
  std::vector<std::int32_t> pars;
  std::int32_t stars = 0;
  const auto& cleared = save->ClearStageIds();
  for (std::int32_t id = 1; id <= stageCount; ++id) {
    pars.push_back(Game::Rules::BoardSearch::Par(holder->GetStageData(id), id));
    const bool isCleared = std::find(cleared.begin(), cleared.end(), id) != cleared.end();
    stars += Select::StageButtonManager::StarsOf(id, isCleared, pars.back());
  }
  if (parText) parText->SetText(ParCaption(bestMoves, pars));
  if (starsText)
    starsText->SetText(std::to_string(stars) + " / " +
                       std::to_string(stageCount * Game::Rules::StarRating::MAX_STARS));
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
