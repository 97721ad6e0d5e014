/*
 * Compares the scene objects of the session in play with a board and starts only the changes that
 * make them agree. Place first sorts the listed characters into those leaving and those sliding,
 * then detaches both groups, and only after that starts their tweens and creates the characters
 * the scene lacks. Owner roles, crumbling floors, the clone count, the pad and the goal markers
 * follow. An entry number links the owner list to the board's cells, so both lists must keep the
 * same order.
 */
#include "game/stage/BoardPresenter.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/input/InputListener.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMover.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/Board.h"
#include "game/stage/GameSessionHolder.h"
#include "game/stage/PlayerManager.h"
#include "game/stage/block/CrumbleBlockController.h"
#include "game/stage/block/GoalController.h"

namespace Game::Stage {

namespace {

using Player::Owner::OwnerController;

// Cell positions are sums of whole and half units, so a character in its cell is there exactly;
// the margin only keeps rounding from ever moving one.
constexpr float SAME_PLACE = 1e-3f;

bool SamePlace(Engine::Vector3 a, Engine::Vector3 b) {
  return std::fabs(a.x - b.x) < SAME_PLACE && std::fabs(a.y - b.y) < SAME_PLACE &&
         std::fabs(a.z - b.z) < SAME_PLACE;
}

// A clone hangs under the character it was made from; one that moves or goes away must neither
// pull that one along nor be pulled by it.
void LetGo(Engine::Transform& transform) {
  transform.SetParent(nullptr, true);
  // Runs from the last child down, because detaching a child takes it off this list and would
  // shift the ones after it.
  for (int i = transform.ChildCount() - 1; i >= 0; --i) {
    Engine::Transform* child = transform.Child(i);
    if (child->Object().GetComponent<Player::PlayerController>()) child->SetParent(nullptr, true);
  }
}

}  // namespace

// Board indices include a border, so one is taken off both column and row. With a 5 by 4 stage and
// a board width of 7, index 8 becomes column 0, row 0 and lies at (-2, -3).
Engine::Vector3 BoardPresenter::CellPosition(const Rules::Board& board, int idx) {
  const Rules::GridSize size = board.Data().Size;
  const int column = idx % board.Width() - 1;
  const int row = idx / board.Width() - 1;
  return {static_cast<float>(column) - static_cast<float>(size.x - 1) * 0.5f,
          static_cast<float>(row) - static_cast<float>(size.y) * 0.5f - 1.0f, 0.0f};
}

void BoardPresenter::Place(const Rules::Board& board, float seconds) {
  GameSession* session = sessions ? sessions->Session() : nullptr;
  if (!session) return;
  auto& owners = session->Owners;
  const auto& cells = board.EntryCells();

  struct Slide {
    Player::PlayerMover* mover;
    Engine::Vector3 to;
  };
  std::vector<Engine::SceneObject*> leaving;
  std::vector<Slide> slides;
  for (std::size_t entry = 0; entry < owners.size(); ++entry) {
    OwnerController* owner = owners[entry].Get();
    if (!owner) continue;
    // An entry past the board's list, or one with a negative cell, has no place on the board. Its
    // slot is emptied at once, while the object itself lives on until its shrinking ends.
    if (entry >= cells.size() || cells[entry] < 0) {
      leaving.push_back(&owner->Object());
      owners[entry] = nullptr;
      continue;
    }
    auto* mover = owner->Object().GetComponent<Player::PlayerMover>();
    const Engine::Vector3 to = CellPosition(board, cells[entry]);
    // Compares the mover's destination, not its present position, so a slide already heading for
    // the right cell is not started again.
    if (mover && !SamePlace(mover->Destination(), to)) slides.push_back({mover, to});
  }
  // Cuts off entries the board does not have and adds empty slots for those the list lacks; the
  // creation loop below fills them.
  owners.resize(cells.size());

  // Both groups are detached before any tween starts. Otherwise a shrinking or sliding parent
  // would carry along a character that has its own place to go.
  for (Engine::SceneObject* object : leaving) LetGo(object->GetTransform());
  for (const Slide& slide : slides) LetGo(slide.mover->GetTransform());
  for (Engine::SceneObject* object : leaving) {
    // Earlier tweens on the object are stopped first, so that none of them works against the
    // shrinking.
    Engine::Tween::KillTweensOf(*object);
    Engine::Tweens::Scale(object->GetTransform(), 0.0f, seconds).OnComplete([object] {
      object->Destroy();
    });
  }
  for (const Slide& slide : slides) slide.mover->MoveTo(slide.to, seconds);
  for (std::size_t entry = 0; entry < cells.size(); ++entry) {
    // An empty slot with a valid cell is a character the scene lacks. It is created at scale 0, so
    // the tween to 1 below is what brings it into view.
    if (cells[entry] < 0 || owners[entry] || !players) continue;
    Engine::SceneObject& back = players->CreateCharacter(CellPosition(board, cells[entry]));
    if (entry == 0) PlayerManager::MarkStart(back);
    owners[entry] = back.GetComponent<OwnerController>();
    Engine::Tweens::Scale(back.GetTransform(), 1.0f, seconds);
  }

  // Runs after the missing characters are back in the list, so one that has just been created can
  // take the owner role in the same call.
  for (std::size_t entry = 0; entry < owners.size(); ++entry) {
    OwnerController* owner = owners[entry].Get();
    const bool isOwner = static_cast<int>(entry) == board.CurrentOwnerIdx();
    if (owner && owner->IsOwner() != isOwner) owner->SetOwner(isOwner);
  }

  // A crumbled floor comes back with the move undone that crumbled it.
  const auto& walls = session->Walls;
  for (std::size_t idx = 0; idx < walls.size(); ++idx)
    if (Block::BlockController* ground = walls[idx].Get())
      if (auto* floor = ground->Object().GetComponent<Block::CrumbleBlockController>())
        floor->SetGone(board.TerrainState(static_cast<int>(idx)) & Rules::Board::GONE);

  Player::Owner::OwnerManager::LeftCloneNum().SetValue(board.LeftCloneNum());
  if (inputListener) {
    const Rules::PadFlags pad = board.Pad();
    inputListener->SetMoveButtonEnabled(pad.Move);
    inputListener->SetCloneButtonEnabled(pad.Clone);
    inputListener->SetSwitchButtonEnabled(pad.Switch);
  }
  // Goals are listed by origin index, which is also the key of the marker map, but EntryAt needs a
  // state index, hence the conversion.
  for (const std::int32_t goal : board.Data().GoalBlockIdxList) {
    const auto marker = session->Goals.find(goal);
    if (marker == session->Goals.end() || !marker->second) continue;
    // OnEnter and OnExit do nothing for a marker that already shows it.
    if (board.EntryAt(board.StateIdxByOriginIdx(goal)) >= 0)
      marker->second->OnEnter();
    else
      marker->second->OnExit();
  }
}

}  // namespace Game::Stage
