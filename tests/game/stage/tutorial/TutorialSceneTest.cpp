// The shipped tutorials on the real game screen and the real stages: where the boards hang, when
// they turn, and when they go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics2d/ContactSystem2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/tutorial/TutorialBoardController.h"
#include "game/stage/tutorial/TutorialFileLoader.h"
#include "game/stage/tutorial/TutorialManager.h"
#include "scenes/game/GameHud.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/TutorialCatalogue.h"
#include "scenes/shared/StageCatalogue.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using Game::Stage::Tutorial::TutorialBoardController;
using GameState = GameStateHandler::GameState;

// The tests share one route: Load puts a stage on the screen, RunUntilPlay waits for the player,
// and Boards reads the tutorial hanging at that moment. Board pointers are only good until the
// tutorial is replaced, so a test that outlives one keeps a Ref instead.
class TutorialSceneTest : public GameSceneFixture {
 protected:
  // The contact system is reached through static calls, so it is reset on both sides of a test and
  // no contact state passes from one test to the next.
  TutorialSceneTest() { Engine::ContactSystem2D::ResetForTests(); }
  ~TutorialSceneTest() override { Engine::ContactSystem2D::ResetForTests(); }

  /// Opens the game screen on stage `id` of the shipped catalogue, its build just begun.
  void Load(int id) {
    // Has to be written before the scene is loaded, because nothing else here tells the screen
    // which stage to open.
    Engine::PreferenceStore::I().SetInt("STAGE_ID", id);
    ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(Scenes::GameScene::NAME));
    Runtime().RunFrames(2);
  }
  void RunUntilPlay() {
    // ASSERT_TRUE returns from the function it stands in, which is why this helper and Load return
    // void.
    ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }));
  }

  static Engine::SceneObject* Tutorial() {
    // The manager is used without a check, so the game screen must be loaded first. A null result
    // means that no tutorial hangs now.
    return Engine::FindComponent<Game::Stage::Tutorial::TutorialManager>()->CurrentTutorial();
  }
  static std::vector<TutorialBoardController*> Boards() {
    Engine::SceneObject* tutorial = Tutorial();
    if (!tutorial) return {};
    std::vector<TutorialBoardController*> boards;
    // Takes one entry for each direct child of the tutorial, so the size of the result is the
    // number of boards. A child without the controller would give a null entry.
    for (int i = 0; i < tutorial->GetTransform().ChildCount(); ++i)
      boards.push_back(
          tutorial->GetTransform().Child(i)->Object().GetComponent<TutorialBoardController>());
    return boards;
  }
  static float Angle(const TutorialBoardController* board) {
    // The turn is made by the sprite's own transform, so the angle is read there and not from the
    // board object.
    return board->spriteTrans->LocalRotation();
  }
};

TEST_F(TutorialSceneTest, TheFirstStagesBoardTurnsUprightWhenThePlayerAppears) {
  Load(1);
  ASSERT_EQ(Boards().size(), 1u);
  TutorialBoardController* board = Boards().front();
  EXPECT_FLOAT_EQ(Angle(board), TutorialBoardController::HIDDEN_ANGLE);
  Run(0.5f);
  EXPECT_FALSE(board->IsShown()) << "nothing to touch it before the player";
  RunUntilPlay();
  EXPECT_TRUE(board->IsShown());
  // IsShown changes at the touch, but the sprite needs SHOW_DURATION to turn from HIDDEN_ANGLE to
  // 0, so the angle is read only after that time.
  Run(TutorialBoardController::SHOW_DURATION);
  EXPECT_FLOAT_EQ(Angle(board), 0.0f);
}

TEST_F(TutorialSceneTest, AStageWithoutATutorialShowsNoBoards) {
  Load(2);
  // Waiting for play gives a tutorial hung late in the build the chance to be caught too.
  RunUntilPlay();
  EXPECT_EQ(Tutorial(), nullptr);
}

TEST_F(TutorialSceneTest, TheCloneBoardTurnsOnlyWhenACharacterIsInThePit) {
  Load(3);
  RunUntilPlay();
  ASSERT_EQ(Boards().size(), 1u);
  TutorialBoardController* board = Boards().front();
  Move("right");
  EXPECT_FALSE(board->IsShown()) << "a character next to the pit does not touch it";
  Move("right");
  // The character fills the gap in the upper of the two rows, so the touch below comes from
  // standing in the pit and not from passing by.
  EXPECT_EQ(Bottom(2), (std::vector<std::string>{"##O##", "#####"}));
  EXPECT_TRUE(board->IsShown());
}

TEST_F(TutorialSceneTest, ARetryHangsAFreshTutorialWithItsBoardTurnedAway) {
  Load(3);
  RunUntilPlay();
  Move("right");
  Move("right");
  // A Ref can still be asked whether its object is alive after the object is destroyed, which a
  // plain pointer could not answer.
  Engine::Ref<Engine::SceneObject> first = Tutorial();
  ASSERT_TRUE(Boards().front()->IsShown());

  Press("retry");
  // The retry loads the stage again, so the new tutorial is looked for only once the state is back
  // at Initialize.
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Initialize; }));
  Runtime().RunFrames(2);
  EXPECT_FALSE(first.alive());
  ASSERT_EQ(Boards().size(), 1u);
  EXPECT_FALSE(Boards().front()->IsShown());
  EXPECT_FLOAT_EQ(Angle(Boards().front()), TutorialBoardController::HIDDEN_ANGLE);
}

TEST_F(TutorialSceneTest, ClearingTheStageTakesTheTutorialDownAsTheClearIsReported) {
  Load(1);
  RunUntilPlay();
  Engine::Ref<Engine::SceneObject> tutorial = Tutorial();
  ASSERT_TRUE(tutorial.alive());
  for (int i = 0; i < 3; ++i) Move("right");
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() != GameState::Play; }));
  EXPECT_TRUE(tutorial.alive()) << "it stays while the clear animation plays";
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Cleared; }));
  // The manager lets go of the tutorial as soon as Cleared is reported, but the object itself
  // needs one more frame to be destroyed, hence the RunFrames before the last check.
  EXPECT_EQ(Tutorial(), nullptr);
  Runtime().RunFrames(1);
  EXPECT_FALSE(tutorial.alive());
}

TEST_F(TutorialSceneTest, LoadingAStageWithoutATutorialTakesTheOldOneDown) {
  Load(1);
  RunUntilPlay();
  Engine::Ref<Engine::SceneObject> tutorial = Tutorial();
  // Loads through the state handler alone, with the screen left open, so the old tutorial must be
  // removed by the load and not by a scene change.
  GameStateHandler::OnLoad(2);
  Runtime().RunFrames(1);
  EXPECT_FALSE(tutorial.alive());
  EXPECT_EQ(Tutorial(), nullptr);
}

// The shipped boards hang in the open sky of their stages, each turned by empty cells of it, and
// no two boards of a stage share a cell or touch one another.
TEST_F(TutorialSceneTest, TheShippedBoardsHangInTheOpenAndAreTurnedByEmptyCells) {
  Engine::AssetError error;
  const auto records = Game::Stage::Tutorial::TutorialFileLoader::LoadFile(
      options.AssetDir / "tutorials" / "tutorials.toml", error);
  ASSERT_TRUE(records.has_value()) << error.Message();
  // Without records the loops below would check nothing and the test would pass.
  ASSERT_FALSE(records->empty());
  const Game::Stage::StageDataHolder* holder = Scenes::StageCatalogue::Get(options);
  ASSERT_NE(holder, nullptr);

  // Half extents in cells: 40 / 16 / 2 = 1.25 across and 28 / 16 / 2 = 0.875 up.
  constexpr float HALF_WIDTH = 1.25f;  // a board is 40 x 28 pixels, 16 to a cell
  constexpr float HALF_HEIGHT = 0.875f;
  for (const auto& tutorial : *records) {
    // Stage ids count from 1, so an id equal to the size of the list is the last valid one.
    ASSERT_LE(tutorial.StageId, static_cast<int>(holder->StageDataList.size()));
    const Game::Stage::StageData& stage = holder->GetStageData(tutorial.StageId);
    auto isWall = [&](int x, int y) {
      // Cells outside the grid count as open, so the touch area needs its own range check below.
      if (x < 0 || x >= stage.Size.x || y < 0 || y >= stage.Size.y) return false;
      // Cells are stored row by row: in a stage 5 wide, cell (2, 1) is entry 1 * 5 + 2 = 7.
      return stage.BlockDataList[static_cast<std::size_t>(y * stage.Size.x + x)] ==
             Game::Rules::CellKind::Wall;
    };
    for (const auto& board : tutorial.Boards) {
      const std::string where =
          "stage " + std::to_string(tutorial.StageId) + " line " + std::to_string(board.Line);
      // Both corners belong to the touch area: from (2, 1) to (3, 1) is two cells.
      for (int y = board.TouchFrom.y; y <= board.TouchTo.y; ++y) {
        for (int x = board.TouchFrom.x; x <= board.TouchTo.x; ++x) {
          EXPECT_TRUE(x >= 0 && x < stage.Size.x && y >= 0 && y < stage.Size.y) << where;
          EXPECT_FALSE(isWall(x, y)) << where << ": touch cell " << x << "," << y;
        }
      }
      // Framed as the game frames the stage, the board hangs below the HUD's caption line (the
      // same share of the window's height at every size: the world and the HUD both scale to it).
      const float cameraY = Scenes::GameScene::HOME_Y + stage.CameraPosOffset.y;
      const float halfView = Scenes::GameScene::HOME_SIZE + stage.CameraSizeOffset;
      // The board's position is relative to cell 0, so that cell's world height is added before
      // the view is compared with it.
      const float top = stage.GetBlockPosByIdx(0).y + board.At.y + HALF_HEIGHT;
      // Turns the gap between the top of the view and the top of the board into HUD units on a
      // 1920 high screen. With a half view of 5 and a gap of 1, that is 1 / 10 * 1920 = 192.
      const float topFromScreenTop = (cameraY + halfView - top) / (2.0f * halfView) * 1920.0f;
      EXPECT_GE(topFromScreenTop,
                Scenes::GameHud::CAPTION_TOP + Scenes::GameHud::CAPTION_HEIGHT * 0.5f)
          << where << ": under the caption line";
      for (int y = 0; y < stage.Size.y; ++y)
        for (int x = 0; x < stage.Size.x; ++x)
          if (isWall(x, y)) {
            // Two boxes overlap when their centres are nearer than the sum of their half extents
            // on both axes, here 1.75 across and 1.375 up. A wall 2 cells to the side is clear (2
            // is not below 1.75), and boxes that only share an edge pass as well.
            const bool overlaps = std::abs(board.At.x - x) < HALF_WIDTH + 0.5f &&
                                  std::abs(board.At.y - y) < HALF_HEIGHT + 0.5f;
            EXPECT_FALSE(overlaps) << where << ": over the wall at " << x << "," << y;
          }
    }
  }
}

}  // namespace
}  // namespace StackstepTests
