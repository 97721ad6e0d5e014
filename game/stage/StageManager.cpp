/*
 * Keeps the grid of blocks for the stage in play and applies moves, gravity, cloning and the clear
 * test to it. A load event builds the grid from the catalogue record. A move shifts the blocks
 * sideways, waits, drops them, and then refreshes the buttons and tests for a clear. Each step
 * writes its result into the grid at once, without waiting for the animation time. Goals are
 * looked up by origin index and cells by state index, so code that goes from one to the other must
 * convert. Index conversion and the clear test need a loaded stage.
 */
#include "game/stage/StageManager.h"

#include <string>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/TimerQueue.h"
#include "game/flow/GameParameter.h"
#include "game/flow/GameStateHandler.h"
#include "game/input/Direction.h"
#include "game/input/InputListener.h"
#include "game/player/OwnerController.h"
#include "game/player/OwnerManager.h"
#include "game/player/PlayerController.h"
#include "game/stage/StageCreator.h"
#include "game/stage/blocks/GoalController.h"
#include "game/stage/blocks/WallBlockController.h"

namespace Game::Stage {

using Block::BlockController;
using GameManager::GameParameter;
using GameManager::GameStateHandler;
using Input::Direction;
using Player::PlayerController;
using Player::Owner::OwnerController;
using Player::Owner::OwnerManager;

namespace {

constexpr const char* OWNER_NOT_FOUND = "ownerが見つかりません";

Common::Audio::AudioManager& Audio() {
  return *Common::Audio::AudioManager::I();
}

}  // namespace

void StageManager::ResetForTests() {
  currentStageData = nullptr;
  currentStageId = -1;
  blockStates.clear();
  stateSize = {};
  goals.clear();
}

// Callers step through neighbouring indices without checking them first; an index outside the grid
// reads as an empty cell.
BlockController* StageManager::BlockAt(int idx) {
  if (idx < 0 || idx >= static_cast<int>(blockStates.size())) return nullptr;
  return blockStates[static_cast<std::size_t>(idx)].Get();
}

int StageManager::IndexOf(const BlockController* controller) {
  // Without this test a null pointer would match the first empty cell.
  if (!controller) return -1;
  for (std::size_t i = 0; i < blockStates.size(); ++i)
    if (blockStates[i].Get() == controller) return static_cast<int>(i);
  return -1;
}

Block::GoalController* StageManager::GoalAt(int originIdx) {
  const auto it = goals.find(originIdx);
  return it == goals.end() ? nullptr : it->second.Get();
}

void StageManager::OnCreated() {
  SetWantsUpdate(false);
  creator = Object().GetComponent<StageCreator>();
  currentStageId = -1;

  GameStateHandler::OnLoadEvent()
      .Subscribe([this](const std::int32_t& stageId) {
        // Loading the same stage again leaves the music alone. The comparison has to come before
        // the new id is stored.
        if (stageId != currentStageId) Audio().BGMRandomPlay(2.0f);
        currentStageId = stageId;
        CreateStage(stageId);
      })
      .AddTo(Object());
  GameStateHandler::OnPlayEvent()
      .Subscribe([this](const Engine::Unit&) {
        RefreshInputView();
        CheckClear();
      })
      .AddTo(Object());
  GameStateHandler::OnClearedEvent()
      .Subscribe([this](const Engine::Unit&) { HideStage(); })
      .AddTo(Object());
  OwnerManager::LeftCloneNum()
      .Subscribe([this](const std::int32_t& left) {
        // This handler can switch the button off but not on; switching it on is left to
        // RefreshInputView(), which also looks at the column above the owner.
        if (left <= 0) inputListener->SetCloneButtonEnabled(false);
      })
      .AddTo(Object());
}

// ---- grid ----------------------------------------------------------------------------------

void StageManager::CreateStage(int stageId) {
  // Only a shortened catalogue (--catalogue) can leave an id up to the final stage unlisted;
  // the stage simply does not start instead of the game stopping on a lookup error.
  if (stageId < 1 || stageId > static_cast<int>(holder->StageDataList.size())) {
    Engine::Log::Error("stage " + std::to_string(stageId) + " is not in the stage catalogue");
    return;
  }
  currentStageData = &holder->GetStageData(stageId);
  const StageData& data = *currentStageData;
  StageCreator::Result built = creator->CreateStage(data);
  goals.clear();
  for (const auto& [originIdx, goal] : built.Goals) goals[originIdx] = goal;

  blockStates.clear();
  std::size_t next = 0;
  // Both ends are included, which gives Size.y + CloneLimit + 3 rows of Size.x + 2 cells. The
  // built blocks are consumed in order, row by row from the bottom, and cells outside the stage
  // get an empty reference.
  for (int y = -1; y <= data.Size.y + data.CloneLimit + 1; ++y) {
    for (int x = -1; x <= data.Size.x; ++x) {
      const bool inStage = x >= 0 && x < data.Size.x && y >= 0 && y < data.Size.y;
      blockStates.push_back(inStage ? built.Blocks[next++] : Engine::Ref<BlockController>());
    }
  }
  stateSize = {data.Size.x + 2, data.Size.y + data.CloneLimit + 3};
  // Raised last, when the grid, its size and the current record all fit together, because
  // AddBlock() needs the three of them.
  GameStateHandler::OnInitialize(currentStageData);
}

void StageManager::AddBlock(BlockController* controller, int originIdx) {
  const int idx = GetStateIdxByOriginIdx(originIdx);
  blockStates[static_cast<std::size_t>(idx)] = Engine::Ref<BlockController>(controller);
}

int StageManager::GetStateIdxByOriginIdx(int originIdx) {
  // The division recovers the row. In a stage 5 wide, origin index 7 is row 1, column 2, and gives
  // 7 + 7 + 2 * 1 + 1 = 17, the same as (1 + 1) * 7 + (2 + 1).
  return originIdx + stateSize.x + 2 * (originIdx / currentStageData->Size.x) + 1;
}

bool StageManager::IsGround(const BlockController* controller) {
  const int i = IndexOf(controller);
  if (i < 0 || i - stateSize.x < 0) return false;
  return dynamic_cast<Block::WallBlockController*>(BlockAt(i - stateSize.x)) != nullptr;
}

// ---- moves ---------------------------------------------------------------------------------

void StageManager::Move(Direction direction) {
  Audio().SEPlay("move", 1.0f, 128);
  Block::GoalController::IsGoalSoundDone = false;
  MoveX(direction);
  Engine::After(
      GameParameter::MOVE_ANIM_DURATION + GameParameter::GRAVITY_ANIM_OFFSET,
      [this] {
        MoveY([this] {
          RefreshInputView();
          CheckClear();
        });
      },
      &Object());
}

void StageManager::MoveX(Direction direction) {
  if (direction == Direction::Neutral) return;
  const int w = stateSize.x;
  // Each row is scanned from the side the blocks move towards. With blocks in columns 2 and 3
  // going left, column 2 empties before column 3 is tried. The opposite scan would block the
  // second one, or meet a block again after its step and move it twice.
  for (int r = 0; r < stateSize.y; ++r)
    for (int k = 0; k < w; ++k)
      MoveXBlock(direction == Direction::Left ? r * w + k : r * w + (w - 1 - k), direction);
}

void StageManager::MoveXBlock(int idx, Direction direction) {
  BlockController* block = BlockAt(idx);
  if (!block || !block->IsMovableX()) return;
  block->GetTransform().SetParent(nullptr, true);
  const int target = idx + static_cast<int>(direction);
  BlockController* other = BlockAt(target);
  // An occupant that does not collide does not stop the step, and its grid entry is overwritten.
  if (other && other->IsCollision()) return;
  blockStates[static_cast<std::size_t>(target)] = blockStates[static_cast<std::size_t>(idx)];
  blockStates[static_cast<std::size_t>(idx)] = nullptr;
  block->MoveX(direction);
}

void StageManager::MoveY(std::function<void()> onComplete) {
  bool anyFell = false;
  // Rows are scanned from the bottom up so that a stack falls together: the lower block has left
  // its cell before the one above looks for room.
  const int w = stateSize.x;
  for (int r = 0; r < stateSize.y; ++r)
    for (int c = 0; c < w; ++c)
      if (MoveYBlock(r * w + c)) anyFell = true;

  // One timer covers the whole pass, however many blocks fell. When nothing fell, the callback
  // runs inside this call.
  if (anyFell) {
    Audio().SEPlay("gravity", 1.0f, 128);
    Engine::After(
        GameParameter::GRAVITY_ANIM_DURATION,
        [onComplete = std::move(onComplete)] {
          if (onComplete) onComplete();
          OwnerManager::IsProcessing = false;
        },
        &Object());
    return;
  }
  OwnerManager::IsProcessing = false;
  if (onComplete) onComplete();
}

bool StageManager::MoveYBlock(int idx) {
  BlockController* block = BlockAt(idx);
  if (!block || !block->IsMovableY()) return false;
  const int w = stateSize.x;
  int n = 0;
  int j = idx;
  // Stops with j on the first colliding cell or below zero, so j + w is the landing cell. With w =
  // 7, idx = 24 and a wall at 10, j goes to 17 and then 10, giving n = 1 and landing cell 17. In
  // an empty column j ends at -4 with n = 3.
  while (true) {
    j -= w;
    if (j < 0) break;
    BlockController* below = BlockAt(j);
    if (below && below->IsCollision()) break;
    ++n;
  }
  if (n == 0) return false;

  const Engine::Ref<BlockController> moving = blockStates[static_cast<std::size_t>(idx)];
  blockStates[static_cast<std::size_t>(j + w)] = moving;
  blockStates[static_cast<std::size_t>(idx)] = nullptr;
  block->MoveY(n);
  if (j >= 0) return true;

  // It fell through the border row: it has left the stage.
  blockStates[static_cast<std::size_t>(j + w)] = nullptr;
  // The owner model is told at once, before the falling animation ends, while OnFalled() waits for
  // it. The timer holds its own reference, because the grid entry is already gone, and tests it in
  // case the block was destroyed meanwhile.
  if (auto* owner = block->Object().GetComponent<OwnerController>())
    ownerManager->RemovePlayer(owner);
  Engine::After(
      GameParameter::GRAVITY_ANIM_DURATION,
      [moving] {
        if (moving) moving->OnFalled();
      },
      &Object());
  return true;
}

void StageManager::OnSequenceEnd() {
  RefreshInputView();
  CheckClear();
}

// ---- rules ---------------------------------------------------------------------------------

Engine::SceneObject* StageManager::Clone(OwnerController* owner) {
  const int ownerIdx = owner ? IndexOf(owner->Object().GetComponent<BlockController>()) : -1;
  if (ownerIdx < 0) {
    Engine::Log::Error(OWNER_NOT_FOUND);
    return nullptr;
  }
  const int count = GetCloningCount(ownerIdx);
  if (count == -1) return nullptr;
  owner->GetTransform().SetParent(nullptr, true);
  Engine::SceneObject* clone = owner->Clone(count);
  auto* controller = clone->GetComponent<PlayerController>();
  controller->Show();
  // The count is the number of rows above the owner, so the clone enters the first free cell of
  // the column.
  blockStates[static_cast<std::size_t>(ownerIdx + count * stateSize.x)] =
      Engine::Ref<BlockController>(controller);
  return clone;
}

// Climbs over characters, which are recognised by their OwnerController. With width 7, an owner at
// 10 and clones at 17 and 24, the result is 3, for cell 31; a wall at 24 would give -1. The climb
// ends at the top of the grid at the latest, where BlockAt() returns null.
int StageManager::GetCloningCount(int ownerIdx) {
  for (int k = 1;; ++k) {
    BlockController* block = BlockAt(ownerIdx + k * stateSize.x);
    if (!block || !block->IsCollision()) return k;
    if (!block->Object().GetComponent<OwnerController>()) return -1;
  }
}

void StageManager::RefreshInputView() {
  inputListener->SetMoveButtonEnabled(IsMoveEnabled());
  inputListener->SetCloneButtonEnabled(IsCloneEnabled());
  inputListener->SetSwitchButtonEnabled(IsSwitchEnabled());
}

bool StageManager::IsMoveEnabled() const {
  return OwnerManager::IsAnyPlayer();
}

bool StageManager::IsCloneEnabled() const {
  // Tested first so that a stage with no character left does not log a missing owner. The column
  // test at the end is the one Clone() uses, so the button is off where a wall would make Clone()
  // return null.
  if (!OwnerManager::IsAnyPlayer() || OwnerManager::LeftCloneNum().Value() <= 0) return false;
  OwnerController* owner = OwnerManager::GetCurrentOwner();
  const int ownerIdx = owner ? IndexOf(owner->Object().GetComponent<BlockController>()) : -1;
  if (ownerIdx < 0) {
    Engine::Log::Error(OWNER_NOT_FOUND);
    return false;
  }
  return GetCloningCount(ownerIdx) != -1;
}

bool StageManager::IsSwitchEnabled() const {
  // Holds once the clones left have dropped below the stage's limit, for example 2 left of 3.
  return OwnerManager::IsAnyPlayer() &&
         OwnerManager::LeftCloneNum().Value() < currentStageData->CloneLimit;
}

void StageManager::CheckClear() {
  if (!IsClear()) return;
  auto& save = *Common::Save::SaveManager::I();
  // Both values are set before Save() writes them, and OnClear() follows after that. Clearing
  // stage 4 stores 5 as the stage id.
  save.AddClearStageId(currentStageId);
  save.Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, currentStageId + 1);
  save.Save();
  Audio().BGMFadeOut(0.1f);
  GameStateHandler::OnClear(0);
}

bool StageManager::IsClear() {
  // The loop does not stop at the first uncovered goal, because each goal has to receive its
  // OnEnter() or OnExit(). This makes the test more than a query: calling it again repeats those
  // calls and OnGoal().
  bool result = true;
  for (const std::int32_t g : currentStageData->GoalBlockIdxList) {
    Block::GoalController* goal = GoalAt(g);
    if (auto* player = dynamic_cast<PlayerController*>(BlockAt(GetStateIdxByOriginIdx(g)))) {
      player->OnGoal();
      if (goal) goal->OnEnter();
    } else {
      if (goal) goal->OnExit();
      result = false;
    }
  }
  return result;
}

// Blocks are hidden but stay in the grid, which keeps its contents until the next CreateStage()
// replaces them.
void StageManager::HideStage() {
  for (std::size_t i = 0; i < blockStates.size(); ++i)
    if (BlockController* block = blockStates[i].Get()) block->Hide();
}

}  // namespace Game::Stage
