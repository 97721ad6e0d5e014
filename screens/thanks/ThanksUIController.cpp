#include "screens/thanks/ThanksUIController.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiText.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/StarRating.h"
#include "game/stage/GameSession.h"
#include "game/stage/StageDataHolder.h"
#include "screens/select/StageButtonManager.h"

namespace Thanks::UI {

namespace {

constexpr const char* TOTAL_KEY = "thanks.total";
constexpr const char* PAR_KEY = "thanks.par";

// "PAR 48 · 5 / 18 AT PAR": the sum of the stages' pars and how many were cleared at par.
Engine::MessageArgs ParArgs(const std::map<std::int32_t, std::int32_t>& bestMoves,
                            const std::vector<std::int32_t>& pars, std::int32_t firstStageId) {
  std::int64_t sum = 0;
  int atPar = 0;
  for (std::size_t k = 0; k < pars.size(); ++k) {
    if (pars[k] < 0) continue;
    sum += pars[k];
    const auto best = bestMoves.find(static_cast<std::int32_t>(k) + firstStageId);
    if (best != bestMoves.end() && best->second <= pars[k]) ++atPar;
  }
  return {{"sum", std::to_string(sum)},
          {"at_par", std::to_string(atPar)},
          {"stages", std::to_string(pars.size())}};
}

Engine::MessageArgs TotalArgs(const std::map<std::int32_t, std::int32_t>& bestMoves,
                              std::int32_t stageCount, std::int32_t firstStageId) {
  std::int64_t total = 0;
  for (const auto& [stageId, moves] : bestMoves)
    if (stageId >= firstStageId && stageId <= stageCount) total += moves;
  return {{"count", std::to_string(total)}};
}

}  // namespace

std::string ThanksUIController::TotalCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                             std::int32_t stageCount, std::int32_t firstStageId) {
  return Engine::Localization::Text(TOTAL_KEY, TotalArgs(bestMoves, stageCount, firstStageId));
}

std::string ThanksUIController::ParCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                           const std::vector<std::int32_t>& pars,
                                           std::int32_t firstStageId) {
  return Engine::Localization::Text(PAR_KEY, ParArgs(bestMoves, pars, firstStageId));
}

void ThanksUIController::PickWorld() {
  // After the clear that completed a world, that world's totals: the world of the stage the
  // session in play last cleared, or else of the stage before the one the store would play next
  // (a clear stores its successor). A catalogue of one world totals every stage.
  const Common::Save::SaveManager* save = Common::Save::SaveManager::I();
  if (!holder || holder->WorldCount() < 2) return;
  const Game::Stage::GameSession* session = Game::Stage::GameSession::Current();
  std::int32_t cleared =
      save ? save->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 1) - 1 : 0;
  if (session && session->LastClear) cleared = session->LastClear->StageId;
  if (cleared < 1 || cleared > stageCount) return;
  const int world = holder->WorldOf(cleared);
  firstStageId = holder->FirstStageOf(world);
  stageCount = holder->LastStageOf(world);
  worldNumber = world + 1;
}

void ThanksUIController::OnCreated() {
  PickWorld();
  const Common::Save::SaveManager* save = Common::Save::SaveManager::I();
  const std::map<std::int32_t, std::int32_t> none;
  const auto& bestMoves = save ? save->BestMoves() : none;
  if (totalText)
    Engine::LocalizedText::Of(*totalText)
        .Set(TOTAL_KEY, TotalArgs(bestMoves, stageCount, firstStageId));
  if (worldText) {
    if (worldNumber > 0)
      Engine::LocalizedText::Of(*worldText)
          .Set("thanks.world_cleared", {{"n", std::to_string(worldNumber)}});
    else
      Engine::LocalizedText::Of(*worldText).SetPlain("");
  }
  if (!holder || !save) return;
  ShowTotals();
  // The pars not yet known are searched off the frame; the totals follow each.
  std::vector<Game::Search::PendingPars::Stage> stages;
  for (std::int32_t id = firstStageId; id <= stageCount; ++id)
    stages.push_back({&holder->GetStageData(id), id});
  pars.Find(stages, [this](std::int32_t, int) { ShowTotals(); });
}

void ThanksUIController::ShowTotals() {
  const Common::Save::SaveManager* save = Common::Save::SaveManager::I();
  std::vector<std::int32_t> known;
  bool allKnown = true;
  std::int32_t stars = 0;
  const auto& cleared = save->ClearStageIds();
  for (std::int32_t id = firstStageId; id <= stageCount; ++id) {
    const std::optional<int> par = Game::Rules::BoardSearch::KnownPar(holder->GetStageData(id), id);
    allKnown = allKnown && par.has_value();
    known.push_back(par.value_or(-1));
    const bool isCleared = std::find(cleared.begin(), cleared.end(), id) != cleared.end();
    // Until its par is known a stage counts the stars it was saved with.
    stars += Select::StageButtonManager::StarsOf(id, isCleared, par);
  }
  // A sum of some of the pars would be no par at all: the line waits for the last.
  if (parText) {
    if (allKnown)
      Engine::LocalizedText::Of(*parText).Set(PAR_KEY,
                                              ParArgs(save->BestMoves(), known, firstStageId));
    else
      Engine::LocalizedText::Of(*parText).SetPlain("");
  }
  if (starsText)
    starsText->SetText(std::to_string(stars) + " / " +
                       std::to_string(static_cast<std::int32_t>(known.size()) *
                                      Game::Rules::StarRating::MAX_STARS));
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
