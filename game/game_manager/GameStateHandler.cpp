/*
 * Moves the game screen from state to state: an operation sets the state through Enter, then
 * publishes on that transition's stream, and subscribers may call further operations before it
 * returns. OnInitialize, OnPlay, OnClear, OnCleared and OnGameOver ignore a call made in the state
 * they lead to, so a repeated call does not publish again; loading, settings and retry have no
 * such guard.
 */
#include "game/game_manager/GameStateHandler.h"

#include <algorithm>
#include <string>

#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Trace.h"
#include "engine/time/TimerQueue.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameParameter.h"
#include "utilities/EnumText.h"

namespace Game::GameManager {

using Common::Save::SaveManager;
using Common::Transition::SceneName;
using Common::Transition::TransitionManager;

// The streams are created on first use, so a subscriber may come before any operation.
GameStateHandler::Streams& GameStateHandler::Events() {
  if (!events) events = std::make_unique<Streams>();
  return *events;
}

void GameStateHandler::Enter(GameState state) {
  current = state;
  Engine::Trace::Line("state", StateName(state));
}

void GameStateHandler::OnLoad(std::int32_t stageId) {
  // A stage from outside the catalogue stands past its end and moves no saved progress.
  if (CustomStage::IsCustomId(stageId)) {
    // This case is tested first because an id past finalStageId would otherwise lead to the title
    // screen.
    currentStageId = stageId;
    Enter(GameState::Loading);
    Events().load.Publish(stageId);
    return;
  }
  // With a final id of 18, 17 just loads, 18 loads and sets the saved id to 1, and 19 sets it to 1
  // and opens the title, leaving the state and current id as they were.
  if (stageId >= finalStageId) {
    SaveManager::I()->Set(SaveManager::SaveKeyInt::STAGE_ID, 1);
  }
  if (stageId <= finalStageId) {
    currentStageId = stageId;
    Enter(GameState::Loading);
    // A subscriber may already have moved the state on to Initialize when this returns.
    Events().load.Publish(stageId);
    return;
  }
  TransitionManager::I()->PreLoad(SceneName::Title, false);
  TransitionManager::I()->AllowTransition();
}

void GameStateHandler::OnInitialize(const Stage::StageData* stageData) {
  // The return comes before stageData is kept, so a record passed while already in Initialize is
  // dropped. The Loading state set by OnLoad is what lets the next stage's record through.
  if (current == GameState::Initialize) return;
  if (stageData) currentStageData = stageData;
  Enter(GameState::Initialize);
  Events().initialize.Publish(currentStageData);
}

void GameStateHandler::OnPlay() {
  if (current == GameState::Play) return;
  Enter(GameState::Play);
  Events().play.Publish({});
}

void GameStateHandler::OnClear(std::int32_t score) {
  if (current == GameState::Clear) return;
  Enter(GameState::Clear);
  Events().clear.Publish(score);
}

void GameStateHandler::OnCleared() {
  if (current == GameState::Cleared) return;
  Enter(GameState::Cleared);
  Events().cleared.Publish({});
}

void GameStateHandler::OnGameOver() {
  if (current == GameState::GameOver) return;
  Enter(GameState::GameOver);
  Events().gameOver.Publish({});
}

void GameStateHandler::OnSettings() {
  Enter(GameState::Settings);
  Events().setting.Publish({});
}

void GameStateHandler::OnRetry() {
  Enter(GameState::None);
  Events().retry.Publish({});
  // Not bound to any object: the hub has none, and the reload must follow whatever the screen
  // does meanwhile. The stage id is read when the timer fires, as a load may come in between.
  Engine::After(RETRY_DELAY, [] { OnLoad(currentStageId); });
}

// Before any load the id is 0, and max(0 - 1, 1) still gives stage 1.
void GameStateHandler::OnPrevStage() {
  OnLoad(std::max(currentStageId - 1, 1));
}

void GameStateHandler::OnNextStage() {
  OnLoad(currentStageId + 1);
}

namespace {
// The trace names of the states.
constexpr auto STATE_NAMES = Utilities::EnumNames<GameStateHandler::GameState::Settings>(
    {"None", "Loading", "Initialize", "Play", "Clear", "Cleared", "GameOver", "Settings"});
}  // namespace

std::string_view GameStateHandler::StateName(GameState state) {
  return Utilities::EnumText(state, STATE_NAMES, "None");
}

void GameStateHandler::ResetForTests() {
  current = GameState::Loading;
  currentStageId = 0;
  finalStageId = GameParameter::FINAL_STAGE_ID;
  currentStageData = nullptr;
  events = std::make_unique<Streams>();
}

}  // namespace Game::GameManager
