#include "screens/select/StageButtonManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Objects.h"
#include "engine/time/TimerQueue.h"
#include "engine/ui/UiText.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/StarRating.h"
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
  std::int32_t earned = 0;
  const std::int32_t count = holder ? static_cast<std::int32_t>(holder->StageDataList.size()) : 0;
  for (std::int32_t stageId = 1; stageId <= count; ++stageId) {
    Engine::SceneObject& object =
        Engine::Instantiate(stageButtonTemplate, {}, 0.0f, stageButtonParent);
    auto* button = object.GetComponent<StageButtonController>();
    if (!button) continue;
    const bool isCleared = std::find(cleared.begin(), cleared.end(), stageId) != cleared.end();
    button->Initialize(stageId, isCleared, [this](std::int32_t id) { OnStageButton(id); });
    const int par =
        isCleared ? Game::Rules::BoardSearch::Par(holder->GetStageData(stageId), stageId) : -1;
    button->SetStars(StarsOf(stageId, isCleared, par));
    earned += button->Stars();
    stageButtons.push_back(button);
  }
  if (totalText)
    totalText->SetText(std::to_string(earned) + " / " +
                       std::to_string(count * Game::Rules::StarRating::MAX_STARS));
}

std::int32_t StageButtonManager::StarsOf(std::int32_t stageId, bool isCleared, std::int32_t par) {
  if (!isCleared) return 0;
  const Common::Save::SaveManager& save = *Common::Save::SaveManager::I();
  std::int32_t stars = std::max(1, save.BestStarsOf(stageId));
  if (const std::optional<std::int32_t> best = save.BestMovesOf(stageId))
    stars = std::max(stars, Game::Rules::StarRating::Stars(*best, par));
  return stars;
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
