#include "game/stage/StageManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/TimerQueue.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/game_manager/GameParameter.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/Direction.h"
#include "game/input/InputListener.h"
#include "game/player/PlayerController.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/BoardSearch.h"
#include "game/stage/PlayerManager.h"
#include "game/stage/StageCreator.h"
#include "game/stage/StageState.h"
#include "game/stage/block/GoalController.h"

namespace Game::Stage {

using Block::BlockController;
using GameManager::GameParameter;
using GameManager::GameStateHandler;
using Player::PlayerController;
using Player::Owner::OwnerController;
using Player::Owner::OwnerManager;
using Rules::Action;
using Rules::EventKind;

namespace {

constexpr const char* OWNER_NOT_FOUND = "ownerが見つかりません";

Common::Audio::AudioManager& Audio() {
  return *Common::Audio::AudioManager::I();
}

StageState& State() {
  return StageState::I();
}

}  // namespace

const StageData* StageManager::CurrentStageData() {
  return State().CurrentStageData;
}

std::int32_t StageManager::CurrentStageId() {
  return State().CurrentStageId;
}

const Rules::Board* StageManager::Board() {
  return State().Shown ? &*State().Shown : nullptr;
}

Engine::Vector2Int StageManager::StateSize() {
  const Rules::Board* board = Board();
  return board ? Engine::Vector2Int{board->Width(), board->Height()} : Engine::Vector2Int{};
}

PlayerController* StageManager::Character(int entry) {
  const auto& owners = State().Owners;
  if (entry < 0 || entry >= static_cast<int>(owners.size())) return nullptr;
  OwnerController* owner = owners[static_cast<std::size_t>(entry)].Get();
  return owner ? owner->Object().GetComponent<PlayerController>() : nullptr;
}

BlockController* StageManager::BlockAt(int idx) {
  const Rules::Board* board = Board();
  if (!board) return nullptr;
  if (board->IsWall(idx)) return State().Walls[static_cast<std::size_t>(idx)].Get();
  return Character(board->EntryAt(idx));
}

int StageManager::IndexOf(const BlockController* controller) {
  const Rules::Board* board = Board();
  if (!controller || !board) return -1;
  const auto& walls = State().Walls;
  for (std::size_t i = 0; i < walls.size(); ++i)
    if (walls[i].Get() == controller) return static_cast<int>(i);
  const auto& cells = board->EntryCells();
  for (std::size_t entry = 0; entry < cells.size(); ++entry)
    if (Character(static_cast<int>(entry)) == controller) return cells[entry];
  return -1;
}

Block::GoalController* StageManager::GoalAt(int originIdx) {
  const auto it = State().Goals.find(originIdx);
  return it == State().Goals.end() ? nullptr : it->second.Get();
}

void StageManager::OnCreated() {
  SetWantsUpdate(false);
  creator = Object().GetComponent<StageCreator>();
  State().CurrentStageId = -1;

  GameStateHandler::OnLoadEvent()
      .Subscribe([this](const std::int32_t& stageId) {
        if (stageId != State().CurrentStageId) Audio().BGMRandomPlay(2.0f);
        State().CurrentStageId = stageId;
        CreateStage(stageId);
      })
      .AddTo(Object());
  GameStateHandler::OnPlayEvent()
      .Subscribe([this](const Engine::Unit&) {
        if (State().Board) PlayPhase(State().Board->Check().Phases.front());
      })
      .AddTo(Object());
  GameStateHandler::OnClearedEvent()
      .Subscribe([this](const Engine::Unit&) { HideStage(); })
      .AddTo(Object());
  OwnerManager::LeftCloneNum()
      .Subscribe([this](const std::int32_t& left) {
        if (left <= 0) inputListener->SetCloneButtonEnabled(false);
      })
      .AddTo(Object());
}

// ---- the board -----------------------------------------------------------------------------

void StageManager::CreateStage(int stageId) {
  // Only a shortened catalogue (--catalogue) can leave an id up to the final stage unlisted;
  // the stage simply does not start instead of the game stopping on a lookup error.
  if (stageId < 1 || stageId > static_cast<int>(holder->StageDataList.size())) {
    Engine::Log::Error("stage " + std::to_string(stageId) + " is not in the stage catalogue");
    return;
  }
  StageState& state = State();
  state.CurrentStageData = &holder->GetStageData(stageId);
  const StageData& data = *state.CurrentStageData;
  StageCreator::Result built = creator->CreateStage(data);
  state.Goals.clear();
  for (const auto& [originIdx, goal] : built.Goals) state.Goals[originIdx] = goal;

  state.Board.emplace(data, stageId);
  state.Shown = state.Board;
  state.History.clear();
  state.Moves->SetValue(0);
  deadEndSearch.Cancel();
  provenDeadEnds.clear();
  state.IsDeadEnd->SetValue(false);
  state.LastClear.reset();
  if (!Rules::BoardSearch::KnownPar(data, stageId)) {
    parSearch.Start(Rules::Board::Start(data, stageId), {},
                    [&data, stageId](const Rules::BoardSearch::Result& result) {
                      Rules::BoardSearch::RememberPar(data, stageId, result);
                    });
  }
  state.Walls.assign(static_cast<std::size_t>(state.Board->Width() * state.Board->Height()),
                     nullptr);
  for (int i = 0; i < static_cast<int>(built.Blocks.size()); ++i)
    state.Walls[static_cast<std::size_t>(state.Board->StateIdxByOriginIdx(i))] =
        built.Blocks[static_cast<std::size_t>(i)];
  GameStateHandler::OnInitialize(state.CurrentStageData);
}

void StageManager::AddBlock(BlockController*, int originIdx) {
  StageState& state = State();
  state.Board->AddCharacter(originIdx);
  state.Shown = state.Board;
}

int StageManager::GetStateIdxByOriginIdx(int originIdx) {
  return State().Board->StateIdxByOriginIdx(originIdx);
}

bool StageManager::IsGround(const BlockController* controller) {
  const Rules::Board* board = Board();
  if (!controller || !board) return false;
  for (int entry = 0; entry < static_cast<int>(board->EntryCells().size()); ++entry)
    if (Character(entry) == controller) return board->IsGround(entry);
  return false;
}

// ---- requests ------------------------------------------------------------------------------

void StageManager::Apply(Action action) {
  StageState& state = State();
  if (!state.Board) return;
  deadEndSearch.Cancel();
  const bool isMove = action == Action::Left || action == Action::Right;
  if (isMove) {
    Audio().SEPlay("move");
    state.IsGoalSoundDone = false;
  }
  Rules::Board before = *state.Board;
  const auto turn = std::make_shared<const Rules::Turn>(state.Board->Apply(action));
  // A press that changes nothing (a switch with nobody else, every character against a wall)
  // is no step to take back.
  if (state.Board->Key() != before.Key()) {
    state.History.push_back(std::move(before));
    state.Moves->SetValue(static_cast<std::int32_t>(state.History.size()));
  }
  PlayPhase(turn->Phases[0]);
  if (!isMove) {
    RefreshDeadEnd();
    return;
  }

  // The end of a move takes a fresh look at the board rather than replaying the settle phase
  // found at the press: a retry can have rebuilt the stage in the meantime, and the end of the
  // clear animation can have used up the clones.
  auto settle = [this] {
    PlayPhase(State().Board->Check().Phases.front());
    RefreshDeadEnd();
  };
  Engine::After(
      GameParameter::MOVE_ANIM_DURATION + GameParameter::GRAVITY_ANIM_OFFSET,
      [this, turn, settle] {
        PlayPhase(turn->Phases[1]);
        if (turn->AnyFell()) {
          Audio().SEPlay("gravity");
          Engine::After(
              GameParameter::GRAVITY_ANIM_DURATION,
              [settle] {
                settle();
                State().IsProcessing = false;
              },
              &Object());
          return;
        }
        State().IsProcessing = false;
        settle();
      },
      &Object());
}

bool StageManager::Undo() {
  StageState& state = State();
  if (!state.Board || state.History.empty() || state.IsProcessing || state.Board->IsCleared() ||
      GameStateHandler::Current() != GameStateHandler::GameState::Play)
    return false;
  const Rules::Board target = std::move(state.History.back());
  state.History.pop_back();
  state.Board = target;
  state.Shown = target;

  const float duration = GameParameter::UNDO_ANIM_DURATION;
  auto& owners = state.Owners;
  const auto& cells = target.EntryCells();
  for (std::size_t entry = cells.size(); entry < owners.size(); ++entry) {
    OwnerController* clone = owners[entry].Get();
    if (!clone) continue;
    Engine::SceneObject& object = clone->Object();
    object.GetTransform().SetParent(nullptr, true);
    Engine::Tween::KillTweensOf(object);
    Engine::Tweens::Scale(object.GetTransform(), 0.0f, duration).OnComplete([&object] {
      object.Destroy();
    });
  }
  owners.resize(cells.size());
  auto* players = Object().GetComponent<PlayerManager>();
  for (std::size_t entry = 0; entry < cells.size(); ++entry) {
    if (cells[entry] < 0) continue;
    const Engine::Vector3 position = CellPosition(target, cells[entry]);
    if (OwnerController* owner = owners[entry].Get()) {
      Engine::Transform& transform = owner->GetTransform();
      transform.SetParent(nullptr, true);
      Engine::Tweens::Move(transform, position, duration);
    } else if (players) {
      Engine::SceneObject& back = players->CreateCharacter(position);
      owners[entry] = back.GetComponent<OwnerController>();
      Engine::Tweens::Scale(back.GetTransform(), 1.0f, duration);
    }
  }
  for (std::size_t entry = 0; entry < owners.size(); ++entry)
    if (OwnerController* owner = owners[entry].Get())
      owner->SetOwner(static_cast<int>(entry) == target.CurrentOwnerIdx());

  OwnerManager::LeftCloneNum().SetValue(target.LeftCloneNum());
  const Rules::PadFlags pad = target.Pad();
  inputListener->SetMoveButtonEnabled(pad.Move);
  inputListener->SetCloneButtonEnabled(pad.Clone);
  inputListener->SetSwitchButtonEnabled(pad.Switch);
  // The markers follow the board quietly: the only sound of an undo is its own.
  state.IsGoalSoundDone = true;
  for (const std::int32_t goal : target.Data().GoalBlockIdxList) {
    Block::GoalController* marker = GoalAt(goal);
    if (!marker) continue;
    if (target.EntryAt(target.StateIdxByOriginIdx(goal)) >= 0)
      marker->OnEnter();
    else
      marker->OnExit();
  }
  state.Moves->SetValue(static_cast<std::int32_t>(state.History.size()));
  RefreshDeadEnd();
  Audio().SEPlay("undo");

  // Presses wait for the slide, as they wait for a move.
  state.IsProcessing = true;
  Engine::After(
      duration, [] { State().IsProcessing = false; }, &Object());
  return true;
}

void StageManager::RefreshDeadEnd() {
  const StageState& state = State();
  if (!state.Board) return;
  if (state.Board->IsCleared()) {
    deadEndSearch.Cancel();
    state.IsDeadEnd->SetValue(false);
    return;
  }
  std::string key = state.Board->Key();
  if (const auto known = provenDeadEnds.find(key); known != provenDeadEnds.end()) {
    deadEndSearch.Cancel();
    state.IsDeadEnd->SetValue(known->second);
    return;
  }
  deadEndSearch.Start(*state.Board, {},
                      [this, key = std::move(key)](const Rules::BoardSearch::Result& result) {
                        // A search that gave up proves nothing either way.
                        const bool isDeadEnd = !result.Solution && !result.GaveUp;
                        if (!result.GaveUp && provenDeadEnds.size() < MAX_PROVEN_BOARDS)
                          provenDeadEnds.emplace(key, isDeadEnd);
                        State().IsDeadEnd->SetValue(isDeadEnd);
                      });
  // The board has changed: the prompt of the one before must not stand for it meanwhile.
  if (deadEndSearch.IsBusy()) state.IsDeadEnd->SetValue(false);
}

Engine::Vector3 StageManager::CellPosition(const Rules::Board& board, int idx) {
  const Engine::Vector2Int size = board.Data().Size;
  const int column = idx % board.Width() - 1;
  const int row = idx / board.Width() - 1;
  return {static_cast<float>(column) - static_cast<float>(size.x - 1) * 0.5f,
          static_cast<float>(row) - static_cast<float>(size.y) * 0.5f - 1.0f, 0.0f};
}

void StageManager::PlayPhase(const Rules::Phase& phase) {
  State().Shown = phase.After;
  PlayEvents(phase.Events);
}

void StageManager::PlayEvents(const std::vector<Rules::Event>& events) {
  // A character that left the stage hears of it a fall later; its timer starts once the
  // take-over that its leaving may set off has run, as the fall step of old did.
  std::vector<Engine::Ref<BlockController>> fallenOut;
  auto startFallOutTimers = [&] {
    for (const Engine::Ref<BlockController>& block : fallenOut)
      Engine::After(
          GameParameter::GRAVITY_ANIM_DURATION,
          [block] {
            if (block) block->OnFalled();
          },
          &Object());
    fallenOut.clear();
  };
  for (const Rules::Event& event : events) {
    PlayerController* character = Character(event.Entry);
    switch (event.Kind) {
      case EventKind::Step:
      case EventKind::Hold:
        if (!character) break;
        // A clone hangs under the character it was made from until its first move.
        character->GetTransform().SetParent(nullptr, true);
        if (event.Kind == EventKind::Step)
          character->MoveX(static_cast<Input::Direction>(event.Count));
        break;
      case EventKind::Fall:
        startFallOutTimers();
        if (character) character->MoveY(event.Count);
        break;
      case EventKind::FallOut:
        startFallOutTimers();
        if (character) {
          character->MoveY(event.Count);
          fallenOut.emplace_back(character);
        }
        ownerManager->RemovePlayer(event.Entry);
        break;
      case EventKind::Clone:
        PlayClone(event);
        break;
      case EventKind::CantClone:
        ownerManager->OnCantClone();
        break;
      case EventKind::OwnerMissing:
        Engine::Log::Error(OWNER_NOT_FOUND);
        break;
      case EventKind::Switch:
        ownerManager->OnOwnerSwitched(event.Entry);
        break;
      case EventKind::Pad:
        inputListener->SetMoveButtonEnabled(event.Pad.Move);
        inputListener->SetCloneButtonEnabled(event.Pad.Clone);
        inputListener->SetSwitchButtonEnabled(event.Pad.Switch);
        break;
      case EventKind::Goal: {
        Block::GoalController* goal = GoalAt(event.Cell);
        if (character) {
          character->OnGoal();
          if (goal) goal->OnEnter();
        } else if (goal) {
          goal->OnExit();
        }
        break;
      }
      case EventKind::Clear:
        SaveClear();
        break;
    }
  }
  startFallOutTimers();
}

void StageManager::PlayClone(const Rules::Event& event) {
  const Rules::Board* board = Board();
  OwnerController* owner = OwnerManager::GetCurrentOwner();
  if (!owner || !board) return;
  owner->GetTransform().SetParent(nullptr, true);
  Engine::SceneObject* clone = owner->Clone(event.Count);
  clone->GetComponent<PlayerController>()->Show();
  ownerManager->OnCloned(*clone);
}

void StageManager::SaveClear() {
  auto& save = *Common::Save::SaveManager::I();
  StageState& state = State();
  const std::int32_t stageId = state.CurrentStageId;
  const auto count = static_cast<std::int32_t>(holder ? holder->StageDataList.size() : 0);
  auto isCatalogueCleared = [&save, count] {
    const auto& cleared = save.ClearStageIds();
    for (std::int32_t id = 1; id <= count; ++id)
      if (std::find(cleared.begin(), cleared.end(), id) == cleared.end()) return false;
    return count > 0;
  };
  const bool wasCatalogueCleared = isCatalogueCleared();
  StageState::ClearResult result;
  result.StageId = stageId;
  result.Moves = static_cast<std::int32_t>(state.History.size());
  // Searched from the stage's start while it was played; a search still running, or one that
  // gave up, claims no par.
  result.Par = state.CurrentStageData
                   ? Rules::BoardSearch::KnownPar(*state.CurrentStageData, stageId).value_or(-1)
                   : -1;
  result.IsNewBest = save.RecordClear(stageId, result.Moves);
  result.CompletesCatalogue = !wasCatalogueCleared && isCatalogueCleared();
  state.LastClear = result;
  save.Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, stageId + 1);
  save.Save();
  Audio().BGMFadeOut(0.1f);
  GameStateHandler::OnClear(0);
}

void StageManager::HideStage() {
  const Rules::Board* board = Board();
  if (!board) return;
  for (int idx = 0; idx < board->Width() * board->Height(); ++idx)
    if (BlockController* block = BlockAt(idx)) block->Hide();
}

}  // namespace Game::Stage
