/*
 * Checks which stage is loaded when the game screen starts. A stored id goes into the preferences,
 * the save manager and the initializer are created on top of it, and the load stream is recorded
 * over the next frames. The id has to be stored and the listener subscribed before those frames
 * run.
 */
#include "game/game_manager/GameInitializer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Game::GameManager::GameStateHandler;

struct StartCase {
  const char* name;
  // No value means the key is not written at all, which differs from a stored 0.
  std::optional<int> stored;
  int loaded;
  std::size_t errors;
};

class GameInitializerTest : public StackstepTests::ServiceFixture,
                            public ::testing::WithParamInterface<StartCase> {};

TEST_P(GameInitializerTest, LoadsTheSavedStageOnceTheScreenHasStarted) {
  const StartCase c = GetParam();
  if (c.stored) Engine::PreferenceStore::I().SetInt("STAGE_ID", *c.stored);
  CreateSaveManager();
  Engine::CreateObject("Game").AddComponent<Game::GameManager::GameInitializer>();
  std::vector<int> loads;
  auto sub =
      GameStateHandler::OnLoadEvent().Subscribe([&](std::int32_t id) { loads.push_back(id); });
  EXPECT_TRUE(loads.empty());

  Step(3);

  // One load in three frames, so the start is not repeated.
  EXPECT_EQ(loads, std::vector<int>{c.loaded});
  EXPECT_EQ(TraceArgs("error").size(), c.errors);
}

// A missing id quietly gives stage 1, whereas 0 and -3 also give stage 1 but trace one error.
INSTANTIATE_TEST_SUITE_P(StoredIds, GameInitializerTest,
                         ::testing::Values(StartCase{"Absent", std::nullopt, 1, 0},
                                           StartCase{"Saved", 5, 5, 0},
                                           StartCase{"Final", 18, 18, 0},
                                           StartCase{"Zero", 0, 1, 1},
                                           StartCase{"Negative", -3, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
