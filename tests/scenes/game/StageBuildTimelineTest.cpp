// The appearance of a stage on the real game screen: walls column by column, then the goals, the
// player and play, each on its own timer from the stage's load.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/stage/StageCreator.h"
#include "game/stage/StageManager.h"
#include "game/stage/block/GoalController.h"
#include "game/stage/block/WallBlockController.h"
#include "scenes/game/GameScene.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using Game::Stage::StageManager;
using Game::Stage::Block::WallBlockController;

struct TimelineCase {
  const char* name;
  std::string stage;
  // Number of columns in the map. The expected times and the conversion from x to column are
  // worked out from it, so it has to match the length of the map's rows.
  int width;
};

// Column 0 holds two walls, one above the other, which share one expected time because only the
// column enters into it.
const std::string THREE_WIDE = InlineStage::WithClones(1, R"(
..G
#S.
###
)");

// Also used by the tile test: the wall at the top left has no row above it, and the floor's last
// cell lies under another wall.
const std::string FIVE_WIDE = R"(clone_limit = 0
camera_offset = [0.5, -1]
camera_size_offset = 1
map = """
#...G
.....
..S.#
#####
"""
)";

class StageBuildTimelineTest : public GameSceneFixture,
                               public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(StageBuildTimelineTest, WallsRiseByColumnThenGoalsThenThePlayerThenPlay) {
  const TimelineCase& c = GetParam();
  const Game::Stage::StageData data = ParseStage(c.stage);
  UseStage(data);
  // Stays negative until the load event comes. The handler is subscribed before the scene is
  // loaded, so the event cannot slip by unseen.
  double loaded = -1;
  auto sub = GameStateHandler::OnLoadEvent().Subscribe([&](std::int32_t) { loaded = Now(); });
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(Scenes::GameScene::NAME));
  ASSERT_TRUE(RunUntil([&] { return loaded >= 0; }, 0.5f));

  // When each thing first shows itself, seconds after the load.
  std::map<WallBlockController*, double> wallShown;
  // Here -1 means not seen yet. Each time is written once, in the first frame that shows the
  // thing, and one that never shows keeps -1 and fails its check below.
  double goalShown = -1;
  double playerMade = -1;
  double play = -1;
  auto* creator = Engine::FindComponent<Game::Stage::StageCreator>();
  const auto walls = Engine::World::Current().FindComponents<WallBlockController>();
  ASSERT_FALSE(walls.empty());
  // Stops at play or 3 s after the load. The wider stage should play after 1.1 s, so the limit
  // only ends a run that is stuck.
  while (play < 0 && Now() - loaded < 3.0) {
    // One frame at a time, so that a recorded time is at most about a frame later than the change
    // itself.
    Runtime().RunFrames(1);
    const double t = Now() - loaded;
    for (auto* wall : walls)
      if (!wallShown.contains(wall) && wall->SpriteRenderer()->GetAlpha() > 0.0f)
        wallShown[wall] = t;
    auto* goal = StageManager::GoalAt(data.GoalBlockIdxList.front());
    if (goalShown < 0 && goal->SpriteRenderer()->GetAlpha() > 0.0f) goalShown = t;
    if (playerMade < 0 && creator->Player()) playerMade = t;
    if (GameStateHandler::Current() == GameStateHandler::GameState::Play) play = t;
  }

  // Timers fire in the frame that reaches them: allow one frame.
  constexpr double FRAME = GameSceneFixture::STEP + 1e-6;
  // A wall that never became visible has no entry in the map and would be passed over by the loop
  // below, so the counts are compared first.
  ASSERT_EQ(wallShown.size(), walls.size());
  for (auto [wall, t] : wallShown) {
    // The columns are centred on x = 0. With width 5, x = -2 gives column 0 and x = 2 gives column
    // 4, whose wall is due at 4 * 0.02 + 0.1 = 0.18 s.
    const float column = wall->GetTransform().Position().x + (c.width - 1) * 0.5f;
    EXPECT_NEAR(t, column * 0.02 + 0.1, FRAME) << "column " << column;
  }
  // These three delays grow with the width of the stage: 0.56, 0.86 and 1.06 s for three columns,
  // 0.6, 0.9 and 1.1 s for five.
  EXPECT_NEAR(goalShown, c.width * 0.02 + 0.5, FRAME);
  EXPECT_NEAR(playerMade, c.width * 0.02 + 0.8, FRAME);
  EXPECT_NEAR(play, c.width * 0.02 + 1.0, FRAME);

  // The player stands exactly on its start cell's centre, and the grid agrees.
  Engine::SceneObject* player = creator->Player();
  const Engine::Vector3 expected = data.GetBlockPosByIdx(data.StartBlockIdx);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().x, expected.x);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().y, expected.y);
  auto* block = player->GetComponent<Game::Stage::Block::BlockController>();
  // The start index counts cells of the stage data, so it is converted to the live grid's
  // numbering before the two are compared.
  EXPECT_EQ(StageManager::IndexOf(block), StageManager::GetStateIdxByOriginIdx(data.StartBlockIdx));
}

INSTANTIATE_TEST_SUITE_P(Widths, StageBuildTimelineTest,
                         ::testing::Values(TimelineCase{"ThreeWide", THREE_WIDE, 3},
                                           TimelineCase{"FiveWide", FIVE_WIDE, 5}),
                         [](const ::testing::TestParamInfo<TimelineCase>& info) {
                           // GoogleTest puts this name into the test's own name, so it has to be
                           // unique and without spaces or punctuation.
                           return info.param.name;
                         });

class StageTilesTest : public GameSceneFixture {};

TEST_F(StageTilesTest, WallsWithNothingAboveTakeATopTileAndWallsUnderWallsKeepTheInnerTile) {
  UseStage(ParseStage(FIVE_WIDE));
  StartGame();
  const Game::Stage::StageData& data = *StageManager::CurrentStageData();
  for (auto* wall : Engine::World::Current().FindComponents<WallBlockController>()) {
    const Engine::Vector3 at = wall->GetTransform().Position();
    // The cast cuts off the fraction, so the added 0.5 rounds to the nearest column: x = -2 in a
    // stage five wide gives 0.5 and so column 0.
    const int column = static_cast<int>(at.x + (data.Size.x - 1) * 0.5f + 0.5f);
    // Rows count from the bottom. In this stage of four rows a PosY of -3 gives 0.5, row 0, and a
    // PosY of 0 gives 3.5, row 3.
    const int row = static_cast<int>(wall->PosY() + data.Size.y * 0.5f + 1.0f + 0.5f);
    // Cells are stored row by row from the bottom, so the cell above is one row's width further
    // on. For the floor's last wall that is 1 * 5 + 4 = 9, a wall.
    const int above = (row + 1) * data.Size.x + column;
    // The row is tested before the list is read: above the top row the index would be 20 or more,
    // past the 20 cells. A wall there counts as having nothing above it.
    const bool wallAbove =
        row + 1 < data.Size.y &&
        data.BlockDataList[static_cast<std::size_t>(above)] == Game::Rules::CellKind::Wall;
    const std::string sprite = wall->SpriteRenderer()->GetSprite()->name;
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // name begins with the prefix; whatever follows the prefix is left open.
    EXPECT_EQ(sprite.rfind(wallAbove ? "wall_inner" : "wall_top", 0), 0u)
        << "wall at column " << column << ", row " << row << " shows " << sprite;
  }
}

// Which shadow a wall casts follows from its neighbours below, to the right and below-right; the
// wall under test is the one at `column`, `row` (row 0 at the bottom).
struct ShadowCase {
  const char* name;
  // Lines run from the top down while `row` counts from the bottom, so in these maps of three
  // lines row 1 is the middle one.
  const char* map;
  int column;
  int row;
  // "bottom", "right", "both", "line" or "" for none.
  const char* shadow;
};

class WallShadowTest : public GameSceneFixture, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(WallShadowTest, TheBuilderGivesEachWallTheShadowOfItsOpenNeighbours) {
  const ShadowCase& c = GetParam();
  const Game::Stage::StageData data = ParseStage(InlineStage::Text(c.map, 0));
  UseStage(data);
  StartGame();
  // The chosen shadow starts 0.6 s after the build and is fully in at 1.2 s.
  Run(0.25f);

  // Column 2 of row 1 in a map three wide is cell 1 * 3 + 2 = 5.
  const Engine::Vector3 cell = data.GetBlockPosByIdx(c.row * data.Size.x + c.column);
  // Walls are matched by position, with a small tolerance for float error. A case that points at a
  // cell without a wall leaves this null and stops at the assertion.
  WallBlockController* wall = nullptr;
  for (auto* candidate : Engine::World::Current().FindComponents<WallBlockController>())
    if (std::abs(candidate->GetTransform().Position().x - cell.x) < 1e-3f &&
        std::abs(candidate->PosY() - cell.y) < 1e-3f)
      wall = candidate;
  ASSERT_NE(wall, nullptr);

  // All four renderers are checked, so a second shadow showing beside the right one fails too. The
  // empty name equals none of them and asks for all four to be transparent.
  const std::pair<const char*, Engine::SpriteRenderer*> shadows[] = {{"bottom", wall->bottomShadow},
                                                                     {"right", wall->rightShadow},
                                                                     {"both", wall->bothShadow},
                                                                     {"line", wall->lineShadow}};
  for (const auto& [name, renderer] : shadows)
    EXPECT_FLOAT_EQ(renderer->GetAlpha(), std::string(c.shadow) == name ? 0.7f : 0.0f) << name;
}

// An open cell below and to the right gives "both", one of the two gives its own shadow, and the
// corner alone gives "line". The last two cases show that cells beyond the right and bottom edges
// count as open.
INSTANTIATE_TEST_SUITE_P(
    Neighbours, WallShadowTest,
    ::testing::Values(ShadowCase{"Alone", "S.G\n#..\n...\n", 0, 1, "both"},
                      ShadowCase{"WallToTheRight", "S.G\n##.\n...\n", 0, 1, "bottom"},
                      ShadowCase{"WallBelow", "S.G\n#..\n#..\n", 0, 1, "right"},
                      ShadowCase{"OnlyTheCornerOpen", "S.G\n##.\n#..\n", 0, 1, "line"},
                      ShadowCase{"Enclosed", "S.G\n##.\n##.\n", 0, 1, ""},
                      ShadowCase{"RightmostColumnOverAWall", "S.G\n..#\n..#\n", 2, 1, "right"},
                      ShadowCase{"BottomRowBesideAWall", "S.G\n...\n##.\n", 0, 0, "bottom"}),
    [](const ::testing::TestParamInfo<ShadowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace StackstepTests
