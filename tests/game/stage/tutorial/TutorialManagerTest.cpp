// The tutorial manager against the hub: one tutorial per stage id, made on each load and taken
// down on the next load or the clear.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/tutorial/TutorialManager.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using Game::Stage::Tutorial::TutorialData;
using Game::Stage::Tutorial::TutorialManager;

Engine::Template Named(std::string name) {
  return {std::move(name), [](Engine::SceneObject& root) { root.CreateChild("Board"); }};
}

class TutorialManagerTest : public ServiceFixture {
 protected:
  TutorialManagerTest() {
    static_cast<Engine::HeadlessPlatform&>(Runtime().GetPlatform()).SetFixedStep(0.01f);
    CreateSaveManager();
    manager = &Engine::CreateObject("TutorialManager").AddComponent<TutorialManager>();
    // Stage 3 is listed twice to show that the first match wins, and stage 2 is left out to cover
    // a stage without a tutorial.
    manager->tutorials = {
        {1, Named("One"), {}}, {3, Named("Three"), {}}, {3, Named("Another three"), {}}};
    Step();
  }

  std::string Current() const {
    Engine::SceneObject* tutorial = manager->CurrentTutorial();
    return tutorial ? tutorial->Name() : "none";
  }
  // Counts root objects by name and skips those already marked for destruction, since a destroyed
  // object stays in the world until a later step. This allows a check straight after a load, with
  // no step in between.
  static int LiveCount(const std::string& name) {
    int count = 0;
    for (Engine::SceneObject* root : Engine::World::Current().Roots())
      if (root->Name() == name && !root->IsDestroyPending()) ++count;
    return count;
  }

  TutorialManager* manager = nullptr;
};

TEST_F(TutorialManagerTest, EachLoadReplacesTheTutorialWithTheFirstOneOfItsStage) {
  GameStateHandler::OnLoad(1);
  EXPECT_EQ(Current(), "One");
  EXPECT_EQ(LiveCount("One"), 1);

  GameStateHandler::OnLoad(2);
  EXPECT_EQ(Current(), "none");
  EXPECT_EQ(LiveCount("One"), 0) << "the stage without a tutorial takes the old one down";

  GameStateHandler::OnLoad(3);
  EXPECT_EQ(Current(), "Three");
  EXPECT_EQ(LiveCount("Another three"), 0);
  // After a step the old tutorial is really gone, so even a lookup that ignores the pending mark
  // finds nothing.
  Step();
  EXPECT_EQ(Engine::World::Current().FindObject("One"), nullptr);
}

TEST_F(TutorialManagerTest, ARetryBuildsAFreshInstanceWhenTheStageReloads) {
  GameStateHandler::OnLoad(1);
  // The rebuilt tutorial has the same name, so the name cannot tell the two apart. The Ref can,
  // because it reports when its own object has gone.
  Engine::Ref<Engine::SceneObject> first = manager->CurrentTutorial();
  GameStateHandler::OnPlay();
  GameStateHandler::OnRetry();
  EXPECT_EQ(manager->CurrentTutorial(), first.Get()) << "kept through the reload gap";
  // The reload comes RETRY_DELAY after the retry. The extra 0.05 s is five fixed steps, which
  // leaves time for the old instance to be removed as well.
  Runtime().RunFor(GameStateHandler::RETRY_DELAY + 0.05f);
  EXPECT_FALSE(first.alive());
  EXPECT_EQ(Current(), "One");
  EXPECT_EQ(LiveCount("One"), 1);
}

TEST_F(TutorialManagerTest, TheClearedStageLosesItsTutorialAtOnce) {
  GameStateHandler::OnLoad(3);
  Engine::Ref<Engine::SceneObject> tutorial = manager->CurrentTutorial();
  // Clearing has two stages: OnClear leaves the tutorial standing, and only OnCleared takes it
  // down.
  GameStateHandler::OnClear(0);
  EXPECT_EQ(Current(), "Three") << "still there while the clear animation plays";
  GameStateHandler::OnCleared();
  EXPECT_EQ(Current(), "none");
  // The manager lets go of the tutorial at once, but the object can still be reached through the
  // Ref until the next step removes it.
  EXPECT_TRUE(tutorial->IsDestroyPending());
  Step();
  EXPECT_FALSE(tutorial.alive());
}

}  // namespace
}  // namespace StackstepTests
