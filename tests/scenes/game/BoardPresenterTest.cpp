// The one place the game screen is brought to a board: on the real screen, Place shows a board of
// the stage that the scene does not show yet, and leaves alone what already shows the board.
#include "game/stage/BoardPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMover.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/Board.h"
#include "game/stage/StageManager.h"
#include "game/stage/block/GoalController.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::Player::Owner::OwnerManager;
using Game::Rules::Action;
using Game::Rules::Board;
using Game::Stage::BoardPresenter;
using Game::Stage::StageManager;
using Game::Stage::Block::GoalController;
using Strings = std::vector<std::string>;

// The goal is the top of a tower of two in the last column.
const std::string TOWER_STAGE = InlineStage::WithClones(2, R"(
....G
S....
#####
)");

class BoardPresenterTest : public GameSceneFixture {
 protected:
  static BoardPresenter& Presenter() { return *Engine::FindComponent<BoardPresenter>(); }
  static GoalController& Marker() { return *StageManager::GoalAt(14); }
  static Engine::Transform& Figure(int entry) {
    return OwnerManager::OwnerControllers()[static_cast<std::size_t>(entry)]->GetTransform();
  }
  // Every entry's figure stands in the cell `board` gives it, wearing the look it says.
  static void ExpectFiguresOf(const Board& board) {
    const auto& cells = board.EntryCells();
    ASSERT_EQ(OwnerManager::OwnerControllers().size(), cells.size());
    for (std::size_t entry = 0; entry < cells.size(); ++entry) {
      const auto& owner = OwnerManager::OwnerControllers()[entry];
      ASSERT_TRUE(owner) << "entry " << entry;
      EXPECT_EQ(owner->GetTransform().Position(), BoardPresenter::CellPosition(board, cells[entry]))
          << "entry " << entry;
      EXPECT_NEAR(owner->GetTransform().LocalScale().y, 1.0f, 1e-3f) << "entry " << entry;
      EXPECT_EQ(owner->IsOwner(), static_cast<int>(entry) == board.CurrentOwnerIdx());
    }
  }
  static std::string Pad(const Board& board) {
    const Game::Rules::PadFlags pad = board.Pad();
    return std::string(pad.Move ? "LR" : "--") + (pad.Clone ? 'C' : '-') + (pad.Switch ? 'S' : '-');
  }
  // Every character object the scene still keeps, falling ones too.
  static int Figures() {
    int count = 0;
    for (auto* character :
         Engine::World::Current().FindComponents<Game::Player::PlayerController>())
      if (!character->Object().IsDestroyPending()) ++count;
    return count;
  }

  // Counts what the clone count tells its viewers from now on.
  void WatchCount() {
    counts.clear();
    countWatch = OwnerManager::LeftCloneNum().Changes().Subscribe(
        [this](std::int32_t left) { counts.push_back(left); });
  }

  std::vector<std::int32_t> counts;
  Engine::Subscription countWatch;
};

TEST_F(BoardPresenterTest, AtRestNothingIsTouchedAndTheCloneKeepsHangingUnderItsMaker) {
  UseStage(ParseStage(TOWER_STAGE));
  StartGame();
  Press("clone");
  Run(0.3f);
  Engine::Transform& start = Figure(0);
  Engine::Transform& clone = Figure(1);
  ASSERT_EQ(clone.Parent(), &start);
  const Engine::Vector3 startAt = start.Position();
  const Engine::Vector3 cloneAt = clone.Position();
  const std::string pad = PadEnabled();
  TakeSounds();
  WatchCount();

  Presenter().Place(*StageManager::Board(), 0.5f);
  Run(0.6f);
  EXPECT_EQ(clone.Parent(), &start);
  EXPECT_EQ(start.Position(), startAt);
  EXPECT_EQ(clone.Position(), cloneAt);
  EXPECT_TRUE(OwnerManager::OwnerControllers()[0]->IsOwner());
  EXPECT_FALSE(OwnerManager::OwnerControllers()[1]->IsOwner());
  EXPECT_EQ(PadEnabled(), pad);
  EXPECT_EQ(TakeSounds(), Strings{});
  EXPECT_TRUE(counts.empty());
}

// A board several presses ahead of the screen, then the screen's own board again: the tower
// slides four cells, its top grows in from nothing on the goal, which is entered with its sound;
// then the top shrinks away and the start slides home. The count tells each change once.
TEST_F(BoardPresenterTest, TheSceneFollowsABoardAheadOfItAndBackAgain) {
  UseStage(ParseStage(TOWER_STAGE));
  StartGame();
  const Board home = *StageManager::Board();
  Board ahead = home;
  for (const Action action :
       {Action::Clone, Action::Switch, Action::Right, Action::Right, Action::Right, Action::Right})
    ahead.Play(action);
  const Strings rows = ahead.Rows();
  ASSERT_EQ((Strings{rows.end() - 3, rows.end()}), (Strings{"....O", "....c", "#####"}));
  TakeSounds();
  WatchCount();
  GoalController::IsGoalSoundDone = false;

  Presenter().Place(ahead, 0.2f);
  EXPECT_EQ(Figures(), 2) << "the top is made at once";
  Run(0.25f);
  ExpectFiguresOf(ahead);
  EXPECT_TRUE(Marker().IsEnter());
  EXPECT_EQ(PadEnabled(), Pad(ahead));
  EXPECT_EQ(TakeSounds(), Strings{"goal"}) << "a grown character pops in without a sound";
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1}));

  Presenter().Place(home, 0.2f);
  Run(0.25f);
  ExpectFiguresOf(home);
  EXPECT_EQ(Figures(), 1);
  EXPECT_FALSE(Marker().IsEnter());
  EXPECT_EQ(PadEnabled(), Pad(home));
  EXPECT_EQ(TakeSounds(), Strings{});
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2}));
}

// An undo taken while a clone pops in (here, the undo of a switch) leaves the pop to end at full
// size instead of stopping it part way.
TEST_F(BoardPresenterTest, AnUndoDuringAClonesPopInLetsThePopEnd) {
  UseStage(ParseStage(TOWER_STAGE));
  StartGame();
  Press("clone");
  Press("switch");
  Press("undo");
  ASSERT_EQ(OwnerManager::CurrentOwnerIdx(), 0) << "the switch was taken back";
  Engine::Transform& clone = Figure(1);
  ASSERT_GT(std::fabs(clone.LocalScale().y - 1.0f), 0.01f) << "still popping in";
  Run(0.3f);
  EXPECT_EQ(clone.LocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
}

// A character still sliding to its cell keeps its slide: Place starts no second one, which would
// hold it short of its cell after its own slide has ended.
TEST_F(BoardPresenterTest, ACharacterOnItsWayToItsCellIsLeftToArrive) {
  UseStage(ParseStage(TOWER_STAGE));
  StartGame();
  Engine::Transform& start = Figure(0);
  const Engine::Vector3 cell = start.Position();
  start.SetPosition({cell.x + 2.0f, cell.y, cell.z});
  start.Object().GetComponent<Game::Player::PlayerMover>()->MoveTo(cell, 0.4f);
  Run(0.2f);
  ASSERT_GT(start.Position().x, cell.x + 0.1f);

  Presenter().Place(*StageManager::Board(), 1.0f);
  Run(0.3f);
  EXPECT_EQ(start.Position(), cell);
}

}  // namespace
}  // namespace StackstepTests
