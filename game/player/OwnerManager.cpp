/*
 * Keeps the list of characters and the index of the one in control, and carries out the pad's
 * requests on them. Requests pass a filter on IsProcessing and then go to stageManager, except
 * that a switch first moves the ownership here. Stage initialization empties the list, after which
 * Initialize must supply the starting character. Fallen characters leave empty entries behind, so
 * indices stay valid until the next initialization.
 */
#include "game/player/OwnerManager.h"

#include "common/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/OwnerController.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"

namespace Game::Player::Owner {

namespace {

using GameManager::GameStateHandler;
using Input::InputListener;

constexpr std::int32_t SE_PRIORITY = 128;

void PlaySE(const char* name) {
  Common::Audio::AudioManager::I()->SEPlay(name, 1.0f, SE_PRIORITY);
}

}  // namespace

Engine::Observable<std::int32_t>& OwnerManager::LeftCloneNum() {
  if (!leftCloneNum) leftCloneNum = std::make_unique<Engine::Observable<std::int32_t>>(0);
  return *leftCloneNum;
}

void OwnerManager::ResetForTests() {
  ownerControllers.clear();
  currentOwnerIdx = 0;
  IsProcessing = false;
  leftCloneNum = std::make_unique<Engine::Observable<std::int32_t>>(0);
}

bool OwnerManager::IsLive(const Engine::Ref<OwnerController>& entry) {
  return entry.alive();
}

void OwnerManager::OnCreated() {
  SetWantsUpdate(false);
  GameStateHandler::OnInitializeEvent()
      .Subscribe([this](const Stage::StageData* data) { OnStageInitialize(data); })
      .AddTo(Object());
  GameStateHandler::OnClearEvent().Subscribe([](std::int32_t) { PlaySE("clear"); }).AddTo(Object());
  GameStateHandler::OnClearedEvent()
      .Subscribe([](Engine::Unit) { LeftCloneNum().SetValue(0); })
      .AddTo(Object());
  InputListener::OnMoveEvent()
      .Where([](const Input::Direction&) { return !IsProcessing; })
      .Subscribe([this](Input::Direction direction) { OnMoveRequest(direction); })
      .AddTo(Object());
  InputListener::OnCloneEvent()
      .Where([](const Engine::Unit&) { return !IsProcessing; })
      .Subscribe([this](Engine::Unit) { OnCloneRequest(); })
      .AddTo(Object());
  InputListener::OnSwitchOwnerEvent()
      .Where([](const Engine::Unit&) { return !IsProcessing; })
      .Subscribe([this](Engine::Unit) { SwitchOwner(); })
      .AddTo(Object());
}

void OwnerManager::OnStageInitialize(const Stage::StageData* stageData) {
  IsProcessing = false;
  currentOwnerIdx = 0;
  cloneLimit = stageData ? stageData->CloneLimit : 0;
  LeftCloneNum().SetValue(cloneLimit);
  // Newest first, so clones go before the older characters they were made from.
  for (auto it = ownerControllers.rbegin(); it != ownerControllers.rend(); ++it)
    if (IsLive(*it)) (*it)->Object().Destroy();
  ownerControllers.clear();
}

void OwnerManager::OnMoveRequest(Input::Direction direction) {
  // Raised before the stage is called, so a request arriving during the move is already filtered
  // out.
  IsProcessing = true;
  dir = direction;
  stageManager->Move(direction);
}

// The allowance drops only when the stage really returns a clone; a used-up allowance and a null
// result both end in the refusal sound. With a limit of 2, the third request is refused. The clone
// joins at the end of the list and the owner stays the same.
void OwnerManager::OnCloneRequest() {
  if (LeftCloneNum().Value() > 0) {
    if (Engine::SceneObject* clone = stageManager->Clone(GetCurrentOwner())) {
      ownerControllers.emplace_back(clone->GetComponent<OwnerController>());
      LeftCloneNum().SetValue(LeftCloneNum().Value() - 1);
      stageManager->OnSequenceEnd();
      return;
    }
  }
  PlaySE("cantClone");
}

// Relies on stage initialization having put currentOwnerIdx at 0, the entry filled here.
void OwnerManager::Initialize(Engine::SceneObject& player) {
  ownerControllers.clear();
  ownerControllers.emplace_back(player.GetComponent<OwnerController>());
  if (OwnerController* owner = ownerControllers.front().Get()) owner->SetOwner(true);
}

OwnerController* OwnerManager::GetCurrentOwner() {
  // Covers the empty list, where index 0 is already out of range.
  if (currentOwnerIdx < 0 || currentOwnerIdx >= static_cast<std::int32_t>(ownerControllers.size()))
    return nullptr;
  return ownerControllers[static_cast<std::size_t>(currentOwnerIdx)].Get();
}

bool OwnerManager::IsAnyPlayer() {
  for (const auto& entry : ownerControllers)
    if (IsLive(entry)) return true;
  return false;
}

void OwnerManager::RemovePlayer(OwnerController* controller) {
  for (std::size_t k = 0; k < ownerControllers.size(); ++k) {
    // Emptied entries also yield null, so a null controller must not match one.
    if (ownerControllers[k].Get() != controller || !controller) continue;
    // Emptied rather than erased: erasing entry 0 while the owner is entry 2 would leave the index
    // pointing at the wrong character.
    ownerControllers[k] = nullptr;
    if (static_cast<std::int32_t>(k) == currentOwnerIdx) SwitchOwner();
    return;
  }
}

void OwnerManager::SwitchOwner() {
  PlaySE("switch");
  const auto n = static_cast<std::int32_t>(ownerControllers.size());
  if (n == 0) return;
  std::int32_t i = currentOwnerIdx;
  while (true) {
    // Wraps round: with three entries, index 2 is followed by 0.
    i = (i + 1) % n;
    // Tested before the full-circle check, so a sole surviving owner finds itself and the switch
    // still completes. The return below is reached only when no entry is live, leaving the index
    // where it was.
    if (IsLive(ownerControllers[static_cast<std::size_t>(i)])) break;
    if (i == currentOwnerIdx) return;
  }
  currentOwnerIdx = i;
  // Every surviving entry is told, so the previous owner loses its flag in the same pass.
  for (std::int32_t k = 0; k < n; ++k)
    if (OwnerController* entry = ownerControllers[static_cast<std::size_t>(k)].Get())
      entry->SetOwner(k == currentOwnerIdx);
  stageManager->OnSequenceEnd();
}

}  // namespace Game::Player::Owner
