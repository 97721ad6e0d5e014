/*
 * Builds the stage buttons of one world at a time, keeps their stars up to date and carries a
 * choice through to the game screen. OnStarted and ShowWorld settle which world is current, then
 * CreateStageButtons remakes the buttons from it. ShowStars runs at once with the pars already
 * known and again from the par search's callback. Cleared stages, best results and the chosen
 * stage all go through SaveManager.
 */
#include "screens/select/StageButtonManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Objects.h"
#include "engine/time/TimerQueue.h"
#include "engine/ui/UiText.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/StarRating.h"
#include "game/search/PendingPars.h"
#include "game/stage/StageDataHolder.h"
#include "screens/select/StageButtonController.h"
#include "utilities/TransformExtensions.h"

namespace Select {

void StageButtonManager::OnStarted() {
  const std::int32_t saved =
      Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 1);
  // The saved id is checked against the catalogue before WorldOf sees it. An id out of range, or
  // one in a closed world, leaves world at 0.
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
  // Both ends are included, so a single uncleared stage in the previous world keeps this one
  // closed.
  for (int id = holder->FirstStageOf(index - 1); id <= holder->LastStageOf(index - 1); ++id)
    if (std::find(cleared.begin(), cleared.end(), id) == cleared.end()) return false;
  // Recursion makes the rule cover all earlier worlds: index 2 checks world 1's stages, then world
  // 0's, and stops at index 0.
  return IsWorldOpen(index - 1);
}

bool StageButtonManager::ShowWorld(int index) {
  if (index == world || !IsWorldOpen(index)) return false;
  // Must be set before the rebuild, which takes its range of stage ids from it.
  world = index;
  CreateStageButtons();
  return true;
}

void StageButtonManager::CreateStageButtons() {
  if (beforeRebuild) beforeRebuild();
  Utilities::TransformExtensions::DestroyChildren(*stageButtonParent);
  const std::vector<std::int32_t>& cleared = Common::Save::SaveManager::I()->ClearStageIds();
  stageButtons.clear();
  // StageCursor compares this count with the one it last saw, and drops its place when they
  // differ.
  ++shown;
  const std::int32_t count = holder ? static_cast<std::int32_t>(holder->StageDataList.size()) : 0;
  const std::int32_t first = holder ? holder->FirstStageOf(world) : 1;
  // The last world also holds any stage listed after the worlds (one played from a file).
  const std::int32_t last = !holder                     ? 0
                            : world + 1 == WorldCount() ? count
                                                        : holder->LastStageOf(world);
  // Ids start at 1 and last is included. Without a holder the range is 1 to 0, so no button is
  // made.
  for (std::int32_t stageId = first; stageId <= last; ++stageId) {
    Engine::SceneObject& object =
        Engine::Instantiate(stageButtonTemplate, {}, 0.0f, stageButtonParent);
    auto* button = object.GetComponent<StageButtonController>();
    if (!button) continue;
    const bool isCleared = std::find(cleared.begin(), cleared.end(), stageId) != cleared.end();
    button->Initialize(stageId, isCleared, [this](std::int32_t id) { OnStageButton(id); });
    stageButtons.push_back(button);
  }
  ShowStars();
  // The pars not yet known are searched off the frame, the shown world's first; meanwhile a
  // cleared stage shows the stars it was saved with.
  std::vector<Game::Search::PendingPars::Stage> unknown;
  for (std::int32_t stageId = 1; stageId <= count; ++stageId)
    if (std::find(cleared.begin(), cleared.end(), stageId) != cleared.end())
      unknown.push_back({&holder->GetStageData(stageId), stageId});
  // The partition is stable, so each group stays in id order: with stages 4 to 6 shown and 1, 2,
  // 4, 5 cleared, the order becomes 4, 5, 1, 2.
  std::stable_partition(unknown.begin(), unknown.end(),
                        [&](const auto& stage) { return stage.Id >= first && stage.Id <= last; });
  // Each call redraws all the shown stars and the total, so the callback can ignore its arguments.
  pars.Find(unknown, [this](std::int32_t, int) { ShowStars(); });
}

void StageButtonManager::ShowStars() {
  const std::vector<std::int32_t>& cleared = Common::Save::SaveManager::I()->ClearStageIds();
  const auto starsOf = [&](std::int32_t stageId) {
    const bool isCleared = std::find(cleared.begin(), cleared.end(), stageId) != cleared.end();
    // Uncleared stages return before the holder is read or a par is looked up.
    if (!isCleared) return 0;
    return StarsOf(stageId, true,
                   Game::Rules::BoardSearch::KnownPar(holder->GetStageData(stageId), stageId));
  };
  for (const Engine::Ref<StageButtonController>& button : stageButtons)
    if (button) button->SetStars(starsOf(button->StageId()));
  // The total counts every world's stars, the pages not shown too.
  const std::int32_t count = holder ? static_cast<std::int32_t>(holder->StageDataList.size()) : 0;
  std::int32_t earned = 0;
  for (std::int32_t stageId = 1; stageId <= count; ++stageId) earned += starsOf(stageId);
  if (totalText)
    totalText->SetText(std::to_string(earned) + " / " +
                       std::to_string(count * Game::Rules::StarRating::MAX_STARS));
}

std::int32_t StageButtonManager::StarsOf(std::int32_t stageId, bool isCleared,
                                         std::optional<std::int32_t> par) {
  if (!isCleared) return 0;
  const Common::Save::SaveManager& save = *Common::Save::SaveManager::I();
  // Starts from the saved stars, raised to 1 if lower. The best count can only raise this: 2 saved
  // stars stay 2 even if the count now rates 1.
  std::int32_t stars = std::max(1, save.BestStarsOf(stageId));
  // Without the par yet, the best count earns nothing more: no stage is beaten on a guess.
  if (const std::optional<std::int32_t> best = save.BestMovesOf(stageId); best && par)
    stars = std::max(stars, Game::Rules::StarRating::Stars(*best, *par));
  return stars;
}

void StageButtonManager::OnStageButton(std::int32_t stageId) {
  backButtonObj->SetActive(false);
  for (std::size_t k = 0; k < stageButtons.size(); ++k) {
    StageButtonController* button = stageButtons[k].Get();
    if (!button) continue;
    // Matched by stage id rather than position, since entry 0 is stage 1 only in a world that
    // starts there.
    if (button->StageId() == stageId)
      button->OnPressed();
    else
      button->OnHide();
  }
  Common::Save::SaveManager::I()->Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, stageId);
  Common::Audio::AudioManager::I()->BGMFadeOut(MUSIC_FADE_OUT);
  using Common::Transition::TransitionManager;
  // Loading starts now, while the timer below holds back the switch until the delay has passed.
  TransitionManager::I()->PreLoad(Common::Transition::SceneName::Game, false);
  Engine::After(
      GAME_RELEASE_DELAY, [] { TransitionManager::I()->AllowTransition(); }, &Object());
}

}  // namespace Select
