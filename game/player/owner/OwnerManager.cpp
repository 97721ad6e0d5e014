/*
 * Keeps the list of character objects in step with the session's board state, and adds the sounds,
 * vibrations and clone counter that go with its changes. The list lives in the session: a stage
 * initialization empties it, Initialize enters the starting character, OnCloned appends, and
 * RemovePlayer blanks an entry. The current owner's index and the clones left are read from the
 * session's Shown state rather than counted here. An entry number is a position in the list, so
 * positions must not shift during a stage.
 */
#include "game/player/owner/OwnerManager.h"

#include "common/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerController.h"
#include "game/rules/Board.h"
#include "game/stage/GameSessionHolder.h"
#include "game/stage/StageData.h"
#include "game/stage/StageViews.h"

namespace Game::Player::Owner {

namespace {

using GameManager::GameStateHandler;

// A phone's short buzzes: a tick for a clone, a bump for one that cannot be, a beat for a clear.
constexpr int CLONE_PULSE_MS = 15;
constexpr int BLOCKED_PULSE_MS = 40;
constexpr int CLEAR_PULSE_MS = 80;

void PlaySE(const char* name) {
  Common::Audio::AudioManager::I()->SEPlay(name);
}

}  // namespace

Engine::Observable<std::int32_t>& OwnerManager::LeftCloneNum() {
  return *Stage::StageViews::I().LeftCloneNum;
}

const std::vector<Engine::Ref<OwnerController>>& OwnerManager::OwnerControllers() {
  // A static empty list gives callers a valid reference when there is no session.
  static const std::vector<Engine::Ref<OwnerController>> none;
  const Stage::GameSession* session = Stage::GameSession::Current();
  return session ? session->Owners : none;
}

std::int32_t OwnerManager::CurrentOwnerIdx() {
  const Stage::GameSession* session = Stage::GameSession::Current();
  // Without a session or a shown state the index is 0; the list may be empty then, so
  // GetCurrentOwner checks the range.
  return session && session->Shown ? session->Shown->CurrentOwnerIdx() : 0;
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
      .Subscribe([this](Engine::Unit) {
        // The stage manager has just told the board that the clear animation is over.
        const Stage::GameSession* state = Session();
        LeftCloneNum().SetValue(state && state->Shown ? state->Shown->LeftCloneNum() : 0);
      })
      .AddTo(Object());
}

void OwnerManager::OnStageInitialize(const Stage::StageData* stageData) {
  // The flag and the clone count are reset before the session is looked up, so they are renewed
  // even when there is none.
  IsProcessing = false;
  LeftCloneNum().SetValue(stageData ? stageData->CloneLimit : 0);
  Stage::GameSession* session = Session();
  if (!session) return;
  auto& owners = session->Owners;
  // Clones are appended after the character they hang under, so going from newest to oldest
  // destroys a child before its parent. Entries already emptied or dead are skipped.
  for (auto it = owners.rbegin(); it != owners.rend(); ++it)
    if (it->alive()) (*it)->Object().Destroy();
  owners.clear();
}

void OwnerManager::Initialize(Engine::SceneObject& player) {
  Stage::GameSession* session = Session();
  if (!session) return;
  auto& owners = session->Owners;
  owners.clear();
  // The starting character takes entry 0, the index CurrentOwnerIdx falls back to. A player object
  // without an OwnerController leaves the entry null, and no owner is marked.
  owners.emplace_back(player.GetComponent<OwnerController>());
  if (OwnerController* owner = owners.front().Get()) owner->SetOwner(true);
}

OwnerController* OwnerManager::GetCurrentOwner() {
  const auto& owners = OwnerControllers();
  const std::int32_t idx = CurrentOwnerIdx();
  // Index 0 with an empty list ends here as null. An index in range can still give null when that
  // character has fallen out.
  if (idx < 0 || idx >= static_cast<std::int32_t>(owners.size())) return nullptr;
  return owners[static_cast<std::size_t>(idx)].Get();
}

bool OwnerManager::IsAnyPlayer() {
  const Stage::GameSession* session = Stage::GameSession::Current();
  return session && session->Shown && session->Shown->IsAnyPlayer();
}

void OwnerManager::RemovePlayer(int entry) {
  Stage::GameSession* session = Session();
  if (!session) return;
  auto& owners = session->Owners;
  // Emptied, not erased, so later characters keep their numbers: with three characters, removing
  // entry 1 leaves the third at entry 2.
  if (entry >= 0 && entry < static_cast<int>(owners.size()))
    owners[static_cast<std::size_t>(entry)] = nullptr;
}

void OwnerManager::OnOwnerSwitched(int entry) {
  PlaySE("switch");
  // A negative entry still plays the sound but leaves the owner marks as they are.
  if (entry < 0) return;
  const auto& owners = OwnerControllers();
  // Every remaining character is told, so the former owner loses its mark in the same pass: with
  // three characters and entry 2, the flags become false, false, true.
  for (std::size_t k = 0; k < owners.size(); ++k)
    if (OwnerController* owner = owners[k].Get()) owner->SetOwner(static_cast<int>(k) == entry);
}

void OwnerManager::OnCloned(Engine::SceneObject& clone) {
  Stage::GameSession* session = Session();
  if (!session) return;
  // The clone's entry number is the old size of the list: with two characters listed, it becomes
  // entry 2.
  session->Owners.emplace_back(clone.GetComponent<OwnerController>());
  LeftCloneNum().SetValue(session->Shown->LeftCloneNum());
  Engine::Haptics::Pulse(CLONE_PULSE_MS);
}

// Null when no holder is set or the holder has no session; the methods that change the list then
// leave it alone.
Stage::GameSession* OwnerManager::Session() const {
  return sessions ? sessions->Session() : nullptr;
}

// Gives the refusal in sound and vibration only; the list and the clone count stay unchanged.
void OwnerManager::OnCantClone() {
  PlaySE("cantClone");
  Engine::Haptics::Pulse(BLOCKED_PULSE_MS);
}

}  // namespace Game::Player::Owner
