#include "game/player/owner/OwnerManager.h"

#include "common/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/owner/OwnerController.h"
#include "game/rules/Board.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"

namespace Game::Player::Owner {

namespace {

using GameManager::GameStateHandler;
using Input::InputListener;

// A phone's short buzzes: a tick for a clone, a bump for one that cannot be, a beat for a clear.
constexpr int CLONE_PULSE_MS = 15;
constexpr int BLOCKED_PULSE_MS = 40;
constexpr int CLEAR_PULSE_MS = 80;

void PlaySE(const char* name) {
  Common::Audio::AudioManager::I()->SEPlay(name);
}

}  // namespace

Engine::Observable<std::int32_t>& OwnerManager::LeftCloneNum() {
  return *Stage::StageState::I().LeftCloneNum;
}

const std::vector<Engine::Ref<OwnerController>>& OwnerManager::OwnerControllers() {
  return Stage::StageState::I().Owners;
}

std::int32_t OwnerManager::CurrentOwnerIdx() {
  const Rules::Board* board = Stage::StageManager::Board();
  return board ? board->CurrentOwnerIdx() : 0;
}

void OwnerManager::OnCreated() {
  SetWantsUpdate(false);
  GameStateHandler::OnInitializeEvent()
      .Subscribe([this](const Stage::StageData* data) { OnStageInitialize(data); })
      .AddTo(Object());
  GameStateHandler::OnClearEvent()
      .Subscribe([](std::int32_t) {
        PlaySE("clear");
        Engine::Haptics::Pulse(CLEAR_PULSE_MS);
      })
      .AddTo(Object());
  GameStateHandler::OnClearedEvent()
      .Subscribe([](Engine::Unit) {
        Stage::StageState& state = Stage::StageState::I();
        if (state.Board) state.Board->EndClear();
        if (state.Shown) state.Shown->EndClear();
        LeftCloneNum().SetValue(0);
      })
      .AddTo(Object());
  InputListener::OnMoveEvent()
      .Where([](const Input::Direction&) { return !IsProcessing; })
      .Subscribe([this](Input::Direction direction) { OnMoveRequest(direction); })
      .AddTo(Object());
  InputListener::OnCloneEvent()
      .Where([](const Engine::Unit&) { return !IsProcessing; })
      .Subscribe([this](Engine::Unit) { stageManager->Apply(Rules::Action::Clone); })
      .AddTo(Object());
  InputListener::OnSwitchOwnerEvent()
      .Where([](const Engine::Unit&) { return !IsProcessing; })
      .Subscribe([this](Engine::Unit) { stageManager->Apply(Rules::Action::Switch); })
      .AddTo(Object());
}

void OwnerManager::OnStageInitialize(const Stage::StageData* stageData) {
  IsProcessing = false;
  cloneLimit = stageData ? stageData->CloneLimit : 0;
  LeftCloneNum().SetValue(cloneLimit);
  auto& owners = Stage::StageState::I().Owners;
  for (auto it = owners.rbegin(); it != owners.rend(); ++it)
    if (it->alive()) (*it)->Object().Destroy();
  owners.clear();
}

void OwnerManager::OnMoveRequest(Input::Direction direction) {
  IsProcessing = true;
  dir = direction;
  stageManager->Apply(direction == Input::Direction::Left ? Rules::Action::Left
                                                          : Rules::Action::Right);
}

void OwnerManager::Initialize(Engine::SceneObject& player) {
  auto& owners = Stage::StageState::I().Owners;
  owners.clear();
  owners.emplace_back(player.GetComponent<OwnerController>());
  if (OwnerController* owner = owners.front().Get()) owner->SetOwner(true);
}

OwnerController* OwnerManager::GetCurrentOwner() {
  const auto& owners = OwnerControllers();
  const std::int32_t idx = CurrentOwnerIdx();
  if (idx < 0 || idx >= static_cast<std::int32_t>(owners.size())) return nullptr;
  return owners[static_cast<std::size_t>(idx)].Get();
}

bool OwnerManager::IsAnyPlayer() {
  for (const auto& entry : OwnerControllers())
    if (entry.alive()) return true;
  return false;
}

void OwnerManager::RemovePlayer(int entry) {
  auto& owners = Stage::StageState::I().Owners;
  if (entry >= 0 && entry < static_cast<int>(owners.size()))
    owners[static_cast<std::size_t>(entry)] = nullptr;
}

void OwnerManager::OnOwnerSwitched(int entry) {
  PlaySE("switch");
  if (entry < 0) return;
  const auto& owners = OwnerControllers();
  for (std::size_t k = 0; k < owners.size(); ++k)
    if (OwnerController* owner = owners[k].Get()) owner->SetOwner(static_cast<int>(k) == entry);
}

void OwnerManager::OnCloned(Engine::SceneObject& clone) {
  Stage::StageState::I().Owners.emplace_back(clone.GetComponent<OwnerController>());
  LeftCloneNum().SetValue(LeftCloneNum().Value() - 1);
  Engine::Haptics::Pulse(CLONE_PULSE_MS);
}

void OwnerManager::OnCantClone() {
  PlaySE("cantClone");
  Engine::Haptics::Pulse(BLOCKED_PULSE_MS);
}

}  // namespace Game::Player::Owner
