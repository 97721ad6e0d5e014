#include "game/stage/StageManager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/TimerQueue.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameParameter.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/Direction.h"
#include "game/input/InputListener.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMover.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/StarRating.h"
#include "game/stage/BoardPresenter.h"
#include "game/stage/GameSession.h"
#include "game/stage/GameSessionHolder.h"
#include "game/stage/StageCreator.h"
#include "game/stage/StageViews.h"
#include "game/stage/WorldLook.h"
#include "game/stage/block/CrumbleBlockController.h"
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

constexpr int BLOCKED_MOVE_PULSE_MS = 40;

constexpr const char* OWNER_NOT_FOUND = "ownerが見つかりません";

Common::Audio::AudioManager& Audio() {
  return *Common::Audio::AudioManager::I();
}

// The session in play; every caller runs with a stage built.
GameSession& State() {
  return *GameSession::Current();
}

bool HasBoard() {
  return GameSession::Current() && GameSession::Current()->Board;
}

StageViews& Views() {
  return StageViews::I();
}

}  // namespace

const StageData* StageManager::CurrentStageData() {
  return GameSession::Current() ? State().CurrentStageData : nullptr;
}

std::int32_t StageManager::CurrentStageId() {
  return GameSession::Current() ? State().CurrentStageId : -1;
}

const Rules::Board* StageManager::Board() {
  return GameSession::Current() && State().Shown ? &*State().Shown : nullptr;
}

Engine::Vector2Int StageManager::StateSize() {
  const Rules::Board* board = Board();
  return board ? Engine::Vector2Int{board->Width(), board->Height()} : Engine::Vector2Int{};
}

PlayerController* StageManager::Character(int entry) {
  if (!GameSession::Current()) return nullptr;
  const auto& owners = State().Owners;
  if (entry < 0 || entry >= static_cast<int>(owners.size())) return nullptr;
  OwnerController* owner = owners[static_cast<std::size_t>(entry)].Get();
  return owner ? owner->Object().GetComponent<PlayerController>() : nullptr;
}

BlockController* StageManager::BlockAt(int idx) {
  const Rules::Board* board = Board();
  if (!board) return nullptr;
  if (PlayerController* character = Character(board->EntryAt(idx))) return character;
  return TerrainAt(idx);
}

BlockController* StageManager::TerrainAt(int idx) {
  if (!GameSession::Current()) return nullptr;
  const auto& walls = State().Walls;
  if (idx < 0 || idx >= static_cast<int>(walls.size())) return nullptr;
  return walls[static_cast<std::size_t>(idx)].Get();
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
  if (!GameSession::Current()) return nullptr;
  const auto it = State().Goals.find(originIdx);
  return it == State().Goals.end() ? nullptr : it->second.Get();
}

void StageManager::OnCreated() {
  SetWantsUpdate(false);
  creator = Object().GetComponent<StageCreator>();

  GameStateHandler::OnLoadEvent()
      .Subscribe([this](const std::int32_t& stageId) {
        if (stageId != requestedStageId) PlayWorldMusic(stageId);
        requestedStageId = stageId;
        CreateStage(stageId);
      })
      .AddTo(Object());
  GameStateHandler::OnPlayEvent()
      .Subscribe([this](const Engine::Unit&) {
        if (!HasBoard()) return;
        PlayPhase(State().Board->Check().Phases.front());
        presenter->Place(*State().Board, 0.0f);
      })
      .AddTo(Object());
  GameStateHandler::OnClearedEvent()
      .Subscribe([this](const Engine::Unit&) {
        HideStage();
        if (!HasBoard()) return;
        State().Board->EndClear();
        if (State().Shown) State().Shown->EndClear();
      })
      .AddTo(Object());
  OwnerManager::LeftCloneNum()
      .Subscribe([this](const std::int32_t& left) {
        if (left <= 0) inputListener->SetCloneButtonEnabled(false);
      })
      .AddTo(Object());
  GameStateHandler::OnRetryEvent()
      .Subscribe([this](const Engine::Unit&) { isRetrying = true; })
      .AddTo(Object());
  Input::InputListener::OnUndoEvent()
      .Subscribe([this](const Engine::Unit&) { Undo(); })
      .AddTo(Object());
  // Every request of the pad meets one gate here: none is taken while a move plays out.
  auto idle = [](const auto&) { return !OwnerManager::IsProcessing; };
  Input::InputListener::OnActionEvent()
      .Where(idle)
      .Subscribe([this](Action action) {
        if (action == Action::Left || action == Action::Right) OwnerManager::IsProcessing = true;
        Apply(action);
      })
      .AddTo(Object());
}

// ---- the board -----------------------------------------------------------------------------

int StageManager::WorldOf(int stageId) const {
  return holder && stageId >= 1 ? holder->WorldOf(stageId) : 0;
}

void StageManager::PlayWorldMusic(int stageId) {
  const WorldLook& look = WorldLook::Of(WorldOf(stageId));
  if (look.Music)
    Audio().BGMPlay(look.Music, MUSIC_FADE_IN);
  else
    Audio().BGMRandomPlay(MUSIC_FADE_IN);
}

void StageManager::ApplyWorldLook(int stageId) {
  const WorldLook& look = WorldLook::Of(WorldOf(stageId));
  creator->terrainTint = look.Terrain;
  const auto tint = [](Engine::Color base, Engine::Color by) {
    return Engine::Color{base.r * by.r, base.g * by.g, base.b * by.b, base.a};
  };
  if (sky) sky->SetColor(tint(Engine::Color::White(), look.Sky));
  if (camera) camera->SetBackgroundColor(tint(skyColor, look.Sky));
}

void StageManager::CreateStage(int stageId) {
  // Only a shortened catalogue (--catalogue) can leave an id up to the final stage unlisted;
  // the stage simply does not start instead of the game stopping on a lookup error.
  if (stageId < 1 || stageId > static_cast<int>(holder->StageDataList.size())) {
    Engine::Log::Error("stage " + std::to_string(stageId) + " is not in the stage catalogue");
    return;
  }
  const StageData& data = holder->GetStageData(stageId);
  ApplyWorldLook(stageId);
  StageCreator::Result built = creator->CreateStage(data);
  auto next = std::make_unique<GameSession>(data, stageId);
  if (GameSession* previous = sessions->Session()) {
    next->TakeOver(*previous);
    // A retry keeps the attempt it abandons, so that undo can bring it back.
    if (isRetrying && previous->CurrentStageId == stageId) next->KeepRetried(*previous);
  }
  isRetrying = false;
  for (const auto& [originIdx, goal] : built.Goals) next->Goals[originIdx] = goal;
  Views().Moves->SetValue(0);
  Views().CanUndo->SetValue(!next->Retried.empty());
  deadEndSearch.Cancel();
  provenDeadEnds.clear();
  Views().IsDeadEnd->SetValue(false);
  // Searched on a copy of the stage while it is played (a reload may replace this one meanwhile),
  // so that the clear never waits for it; the caption shows it once told.
  const std::optional<int> par = Rules::BoardSearch::KnownPar(data, stageId);
  Views().Par->SetValue(par.value_or(-1));
  if (par)
    parSearch.Cancel();
  else
    parSearch.StartPar(data, stageId, [](int found) { Views().Par->SetValue(found); });
  next->Walls.assign(static_cast<std::size_t>(next->Board->Width() * next->Board->Height()),
                     nullptr);
  for (int i = 0; i < static_cast<int>(built.Blocks.size()); ++i)
    next->Walls[static_cast<std::size_t>(next->Board->StateIdxByOriginIdx(i))] =
        built.Blocks[static_cast<std::size_t>(i)];
  GameStateHandler::OnInitialize(sessions->Begin(std::move(next)).CurrentStageData);
}

void StageManager::AddBlock(BlockController*, int originIdx) {
  if (!HasBoard()) return;
  GameSession& state = State();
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
  if (!HasBoard()) return;
  GameSession& state = State();
  deadEndSearch.Cancel();
  const bool isMove = action == Action::Left || action == Action::Right;
  if (isMove) {
    Audio().SEPlay("move");
    Block::GoalController::IsGoalSoundDone = false;
  }
  Rules::Board before = *state.Board;
  const auto turn = std::make_shared<const Rules::Turn>(state.Board->Apply(action));
  // A press that changes nothing (a switch with nobody else, every character against a wall)
  // is no step to take back.
  if (state.Board->Key() != before.Key()) {
    state.History.push_back(std::move(before));
    ShowHistory();
  } else if (isMove) {
    // Every character against a wall: the phone bumps back.
    Engine::Haptics::Pulse(BLOCKED_MOVE_PULSE_MS);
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
    presenter->Place(*State().Board, 0.0f);
    RefreshDeadEnd();
  };
  // Each step of the move is kept as what is left to do, so that an undo can finish the move at
  // once: it cancels the timer and runs the rest on the spot.
  auto land = [settle] {
    settle();
    State().IsProcessing = false;
  };
  auto fall = [this, turn, settle, land] {
    PlayPhase(turn->Phases[1]);
    if (turn->AnyFell()) {
      Audio().SEPlay("gravity");
      ContinueMove(GameParameter::GRAVITY_ANIM_DURATION, land);
      return;
    }
    State().IsProcessing = false;
    settle();
  };
  ContinueMove(GameParameter::MOVE_ANIM_DURATION + GameParameter::GRAVITY_ANIM_OFFSET, fall);
}

void StageManager::ContinueMove(float delay, std::function<void()> rest) {
  moveRest = std::move(rest);
  moveTimer = Engine::After(
      delay,
      [this] {
        if (auto step = std::exchange(moveRest, nullptr)) step();
      },
      &Object());
}

bool StageManager::FinishInProgress() {
  GameSession& state = State();
  // The move that clears the stage plays out: the clear, not an undo, comes next.
  if (state.Board->IsCleared()) return false;
  while (moveRest) {
    moveTimer.Cancel();
    std::exchange(moveRest, nullptr)();
  }
  undoTimer.Cancel();
  state.IsProcessing = false;
  return true;
}

bool StageManager::Undo() {
  if (!HasBoard()) return false;
  GameSession& state = State();
  if (!state.CanUndo() || state.Board->IsCleared() ||
      GameStateHandler::Current() != GameStateHandler::GameState::Play)
    return false;
  // An undo never waits: the move or the slide under way ends at once, and the undo steps back
  // from where it ended.
  if (state.IsProcessing && !FinishInProgress()) return false;
  Rules::Board target = state.Board.value();
  if (!state.History.empty()) {
    target = std::move(state.History.back());
    state.History.pop_back();
  } else {
    // Back through a retry: the attempt it abandoned returns with its own history.
    GameSession::Attempt attempt = std::move(state.Retried.back());
    state.Retried.pop_back();
    target = std::move(attempt.Board);
    state.History = std::move(attempt.History);
  }
  state.Board = target;
  state.Shown = target;

  const float duration = GameParameter::UNDO_ANIM_DURATION;
  // The markers follow the board quietly: the only sound of an undo is its own.
  Block::GoalController::IsGoalSoundDone = true;
  presenter->Place(target, duration);
  ShowHistory();
  RefreshDeadEnd();
  Audio().SEPlay("undo");

  // Presses wait for the slide, as they wait for a move.
  state.IsProcessing = true;
  undoTimer = Engine::After(
      duration, [] { State().IsProcessing = false; }, &Object());
  return true;
}

void StageManager::ShowHistory() {
  const GameSession& state = State();
  Views().Moves->SetValue(static_cast<std::int32_t>(state.History.size()));
  Views().CanUndo->SetValue(state.CanUndo());
}

void StageManager::RefreshDeadEnd() {
  if (!HasBoard()) return;
  const Rules::Board& board = *State().Board;
  if (board.IsCleared()) {
    deadEndSearch.Cancel();
    Views().IsDeadEnd->SetValue(false);
    return;
  }
  std::string key = board.Key();
  if (const auto known = provenDeadEnds.find(key); known != provenDeadEnds.end()) {
    deadEndSearch.Cancel();
    Views().IsDeadEnd->SetValue(known->second);
    return;
  }
  deadEndSearch.Start(board, {},
                      [this, key = std::move(key)](const Rules::BoardSearch::Result& result) {
                        // A search that gave up proves nothing either way.
                        const bool isDeadEnd = !result.Solution && !result.GaveUp;
                        if (!result.GaveUp && provenDeadEnds.size() < MAX_PROVEN_BOARDS)
                          provenDeadEnds.emplace(key, isDeadEnd);
                        Views().IsDeadEnd->SetValue(isDeadEnd);
                      });
  // The board has changed: the prompt of the one before must not stand for it meanwhile.
  if (deadEndSearch.IsBusy()) Views().IsDeadEnd->SetValue(false);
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
  auto facing = Input::Direction::Neutral;
  for (const Rules::Event& event : events) {
    PlayerController* character = Character(event.Entry);
    switch (event.Kind) {
      case EventKind::Step:
      case EventKind::Hold:
        facing = static_cast<Input::Direction>(event.Count);
        if (!character) break;
        // A clone hangs under the character it was made from until its first move.
        character->GetTransform().SetParent(nullptr, true);
        if (event.Kind == EventKind::Step) character->MoveX(facing);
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
      case EventKind::Crumble:
        if (BlockController* ground = TerrainAt(event.Cell))
          if (auto* floor = ground->Object().GetComponent<Block::CrumbleBlockController>())
            floor->Crumble();
        break;
    }
  }
  startFallOutTimers();
  // Everyone in sight turns to the move once all have let go of their parents, so a clone takes
  // the facing in the world rather than mirrored by the one it hung under: the characters the
  // board stepped or held, and those still on their way out below the stage.
  if (facing != Input::Direction::Neutral)
    for (Player::PlayerMover* mover :
         Engine::World::Current().FindComponents<Player::PlayerMover>())
      mover->Face(facing);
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
  GameSession& state = State();
  const std::int32_t stageId = state.CurrentStageId;
  const auto count = static_cast<std::int32_t>(holder ? holder->StageDataList.size() : 0);
  auto allCleared = [&save](std::int32_t first, std::int32_t last) {
    const auto& cleared = save.ClearStageIds();
    for (std::int32_t id = first; id <= last; ++id)
      if (std::find(cleared.begin(), cleared.end(), id) == cleared.end()) return false;
    return last >= first;
  };
  auto isCatalogueCleared = [&] { return allCleared(1, count); };
  // A stage played beyond the catalogue's worlds (from a file) belongs to none.
  const int world = holder ? holder->WorldOf(stageId) : 0;
  const std::int32_t first = holder ? holder->FirstStageOf(world) : 1;
  const std::int32_t last = holder ? holder->LastStageOf(world) : count;
  const bool inWorld = stageId >= first && stageId <= last;
  auto isWorldCleared = [&] { return inWorld && allCleared(first, last); };
  const bool wasCatalogueCleared = isCatalogueCleared();
  const bool wasWorldCleared = isWorldCleared();
  GameSession::ClearResult result;
  result.StageId = stageId;
  result.Moves = static_cast<std::int32_t>(state.History.size());
  // Searched from the stage's start while it was played; a search still running, or one that
  // gave up, claims no par.
  result.Par = state.CurrentStageData
                   ? Rules::BoardSearch::KnownPar(*state.CurrentStageData, stageId).value_or(-1)
                   : -1;
  result.Stars = Rules::StarRating::Stars(result.Moves, result.Par);
  Engine::Trace::Line("clear", "moves " + std::to_string(result.Moves) + " par " +
                                   std::to_string(result.Par) + " stars " +
                                   std::to_string(result.Stars));
  if (GameManager::CustomStage::IsCustomId(stageId)) {
    result.IsNewBest = GameManager::CustomStage::RecordClear(result.Moves);
    result.BestMoves = result.Moves;
    if (const GameManager::CustomStage::Play* play = GameManager::CustomStage::Current()) {
      const auto best = GameManager::CustomStage::BestMoves();
      if (const auto it = best.find(play->Name); it != best.end()) result.BestMoves = it->second;
    }
    state.LastClear = result;
    Audio().BGMFadeOut(0.1f);
    GameStateHandler::OnClear(0);
    return;
  }
  result.IsNewBest = save.RecordClear(stageId, result.Moves, result.Stars);
  result.BestMoves = save.BestMovesOf(stageId).value_or(result.Moves);
  result.CompletesCatalogue = !wasCatalogueCleared && isCatalogueCleared();
  result.CompletesWorld = !wasWorldCleared && isWorldCleared();
  state.LastClear = result;
  save.Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, stageId + 1);
  save.Save();
  Audio().BGMFadeOut(0.1f);
  GameStateHandler::OnClear(0);
}

void StageManager::HideStage() {
  const Rules::Board* board = Board();
  if (!board) return;
  for (int idx = 0; idx < board->Width() * board->Height(); ++idx) {
    if (BlockController* ground = TerrainAt(idx)) ground->Hide();
    if (BlockController* character = Character(board->EntryAt(idx))) character->Hide();
  }
}

}  // namespace Game::Stage
