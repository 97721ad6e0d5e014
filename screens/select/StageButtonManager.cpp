#include "screens/select/StageButtonManager.h"

#include <algorithm>
#include <optional>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Objects.h"
#include "engine/time/TimerQueue.h"
#include "game/rules/BoardSearch.h"
#include "game/stage/StageDataHolder.h"
#include "screens/select/StageButtonController.h"
#include "utilities/TransformExtensions.h"

namespace Select {

void StageButtonManager::OnStarted() {
  CreateStageButtons();
}

void StageButtonManager::CreateStageButtons() {
  Utilities::TransformExtensions::DestroyChildren(*stageButtonParent);
  const std::vector<std::int32_t>& cleared = Common::Save::SaveManager::I()->ClearStageIds();
  stageButtons.clear();
  parQueue.clear();
  parSearch.Cancel();
  const std::int32_t count = holder ? static_cast<std::int32_t>(holder->StageDataList.size()) : 0;
  for (std::int32_t stageId = 1; stageId <= count; ++stageId) {
    Engine::SceneObject& object =
        Engine::Instantiate(stageButtonTemplate, {}, 0.0f, stageButtonParent);
    auto* button = object.GetComponent<StageButtonController>();
    if (!button) continue;
    const bool isCleared = std::find(cleared.begin(), cleared.end(), stageId) != cleared.end();
    button->Initialize(stageId, isCleared, [this](std::int32_t id) { OnStageButton(id); });
    const std::optional<std::int32_t> best = Common::Save::SaveManager::I()->BestMovesOf(stageId);
    if (isCleared && best) parQueue.emplace_back(stageId, *best);
    stageButtons.push_back(button);
  }
  std::reverse(parQueue.begin(), parQueue.end());
  NextPar();
}

void StageButtonManager::NextPar() {
  using Game::Rules::BoardSearch;
  while (!parQueue.empty()) {
    const auto [stageId, best] = parQueue.back();
    const Game::Stage::StageData& data = holder->GetStageData(stageId);
    const auto mark = [this, stageId = stageId, best = best](int par) {
      if (StageButtonController* button = stageButtons[static_cast<std::size_t>(stageId - 1)].Get())
        button->SetParMark(par >= 0 && best <= par);
    };
    if (const std::optional<int> par = BoardSearch::KnownPar(data, stageId)) {
      parQueue.pop_back();
      mark(*par);
      continue;
    }
    parSearch.Start(Game::Rules::Board::Start(data, stageId), {},
                    [this, &data, stageId = stageId, mark](const BoardSearch::Result& result) {
                      parQueue.pop_back();
                      mark(BoardSearch::RememberPar(data, stageId, result));
                      NextPar();
                    });
    return;
  }
}

void StageButtonManager::OnStageButton(std::int32_t stageId) {
  backButtonObj->SetActive(false);
  for (std::size_t k = 0; k < stageButtons.size(); ++k) {
    StageButtonController* button = stageButtons[k].Get();
    if (!button) continue;
    if (static_cast<std::int32_t>(k) + 1 == stageId)
      button->OnPressed();
    else
      button->OnHide();
  }
  Common::Save::SaveManager::I()->Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, stageId);
  Common::Audio::AudioManager::I()->BGMFadeOut(MUSIC_FADE_OUT);
  using Common::Transition::TransitionManager;
  TransitionManager::I()->PreLoad(Common::Transition::SceneName::Game, false);
  Engine::After(
      GAME_RELEASE_DELAY, [] { TransitionManager::I()->AllowTransition(); }, &Object());
}

}  // namespace Select
