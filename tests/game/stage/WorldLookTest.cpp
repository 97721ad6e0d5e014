// Each world's own look and music: the second world's stages play its track under a tinted sky
// and tinted ground; the first world's draw from the stage rotation as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/StageManager.h"
#include "game/stage/WorldLook.h"
#include "game/stage/block/WallBlockController.h"
#include "scenes/shared/StageCatalogue.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

class WorldLookTest : public MenuSceneFixture, public ::testing::WithParamInterface<int> {};

// The parameter is a stage id counted from 1, while WorldLook::Of takes a world index counted from
// 0.
TEST_P(WorldLookTest, AStagePlaysItsWorldsMusicUnderItsWorldsColours) {
  const int stageId = GetParam();
  Game::Stage::StageDataHolder holder;
  holder.StageDataList.assign(2, ParseStage(SMALL_STAGE));
  // With one stage in each world, stage 1 is world 0 and stage 2 is world 1. That is what lets
  // stageId - 1 serve as the world index below; larger worlds would break the shortcut.
  holder.WorldSizes = {1, 1};
  Scenes::StageCatalogue::Install(std::move(holder));
  Engine::PreferenceStore::I().SetInt("STAGE_ID", stageId);
  Open("Game");
  ASSERT_TRUE(RunUntil([] { return OnScreen("right"); }, 5.0f));

  const Game::Stage::WorldLook& look = Game::Stage::WorldLook::Of(stageId - 1);
  const std::vector<std::string> music = TraceArgs("bgm");
  ASSERT_EQ(music.size(), 1u);
  // A null Music means the world has no track of its own, so a track from the rotation is
  // accepted. Searching with rfind from position 0 can match only at the start, which makes it a
  // prefix test.
  if (look.Music)
    EXPECT_EQ(music.front(), look.Music);
  else
    EXPECT_EQ(music.front().rfind("stage", 0), 0u) << music.front();

  const auto* manager = Engine::FindComponent<Game::Stage::StageManager>();
  ASSERT_NE(manager->sky, nullptr);
  EXPECT_FLOAT_EQ(manager->sky->GetColor().b, look.Sky.b);
  EXPECT_FLOAT_EQ(manager->sky->GetColor().g, look.Sky.g);
  const auto walls =
      Engine::World::Current().FindComponents<Game::Stage::Block::WallBlockController>();
  // The loop below would pass without checking anything if no wall were found.
  ASSERT_FALSE(walls.empty());
  for (const auto* wall : walls)
    EXPECT_FLOAT_EQ(wall->SpriteRenderer()->GetColor().r, look.Terrain.r);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldLookTest, ::testing::Values(1, 2));

TEST(WorldLookTableTest, TheSecondWorldHasItsOwnTrackAndColoursAndLaterWorldsKeepTheLast) {
  const auto& first = Game::Stage::WorldLook::Of(0);
  const auto& second = Game::Stage::WorldLook::Of(1);
  EXPECT_EQ(first.Music, nullptr);
  ASSERT_NE(second.Music, nullptr);
  EXPECT_NE(second.Sky, first.Sky);
  EXPECT_NE(second.Terrain, first.Terrain);
  // Indexes outside the table are clamped: 7 gives the last entry and -1 the first. Comparing
  // addresses proves it is the same entry, not merely an equal one.
  EXPECT_EQ(&Game::Stage::WorldLook::Of(7), &second);
  EXPECT_EQ(&Game::Stage::WorldLook::Of(-1), &first);
}

}  // namespace
}  // namespace StackstepTests
