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
  const std::int32_t saved =
      Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 1);
  if (holder && saved >= 1 && saved <= static_cast<std::int32_t>(holder->StageDataList.size())) {
    const int savedWorld = holder->WorldOf(saved);
    if (IsWorldOpen(savedWorld)) world = savedWorld;
  }
  CreateStageButtons();
}

int StageButtonManager::WorldCount() const {
  return holder ? holder->WorldCount() : 1;
}

bool StageButtonManager::IsWorldOpen(int index) const {
  if (index == 0) return true;
  if (!holder || index < 0 || index >= WorldCount()) return false;
  const std::vector<std::int32_t>& cleared = Common::Save::SaveManager::I()->ClearStageIds();
  for (int id = holder->FirstStageOf(index - 1); id <= holder->LastStageOf(index - 1); ++id)
    if (std::find(cleared.begin(), cleared.end(), id) == cleared.end()) return false;
  return IsWorldOpen(index - 1);
}

bool StageButtonManager::ShowWorld(int index) {
  if (index == world || !IsWorldOpen(index)) return false;
  world = index;
  CreateStageButtons();
  return true;
}

void StageButtonManager::CreateStageButtons() {
  if (beforeRebuild) beforeRebuild();
  Utilities::TransformExtensions::DestroyChildren(*stageButtonParent);
  const std::vector<std::int32_t>& cleared = Common::Save::SaveManager::I()->ClearStageIds();
  stageButtons.clear();
  ++shown;
  const std::int32_t first = holder ? holder->FirstStageOf(world) : 1;
  // The last world also holds any stage listed after the worlds (one played from a file).
  const std::int32_t last = !holder ? 0
                            : world + 1 == WorldCount()
                                ? static_cast<std::int32_t>(holder->StageDataList.size())
                                : holder->LastStageOf(world);
  for (std::int32_t stageId = first; stageId <= last; ++stageId) {
    Engine::SceneObject& object =
        Engine::Instantiate(stageButtonTemplate, {}, 0.0f, stageButtonParent);
    auto* button = object.GetComponent<StageButtonController>();
    if (!button) continue;
    const bool isCleared = std::find(cleared.begin(), cleared.end(), stageId) != cleared.end();
    button->Initialize(stageId, isCleared, [this](std::int32_t id) { OnStageButton(id); });
    const std::optional<std::int32_t> best = Common::Save::SaveManager::I()->BestMovesOf(stageId);
    if (isCleared && best) {
      const int par = Game::Rules::BoardSearch::Par(holder->GetStageData(stageId), stageId);
      button->SetParMark(par >= 0 && *best <= par);
    }
    stageButtons.push_back(button);
  }
}

void StageButtonManager::OnStageButton(std::int32_t stageId) {
  backButtonObj->SetActive(false);
  for (std::size_t k = 0; k < stageButtons.size(); ++k) {
    StageButtonController* button = stageButtons[k].Get();
    if (!button) continue;
    if (button->StageId() == stageId)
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
