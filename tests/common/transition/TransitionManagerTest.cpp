/*
 * Checks that scene loads and unloads started by TransitionManager wait for a separate release.
 * PreLoad or PreUnload starts the work and AllowTransition lets it finish, in that order. Each
 * scene built here brings its own manager, so a single load hands the role to the new one, while
 * an additive load keeps the first. Timing is measured in frames of fixed length.
 */
#include "common/transition/TransitionManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Common::Transition::SceneName;
using Common::Transition::SceneNameText;
using Common::Transition::TransitionManager;

class TransitionManagerTest : public StackstepTests::ServiceFixture {
 protected:
  TransitionManagerTest() {
    for (const char* name : {"Title", "Select", "Game"}) {
      // The name is copied into the lambda as a string, so the builder can run later and can
      // append "Root" to it.
      Runtime().Scenes().RegisterScene(name, [name = std::string(name)](Engine::World& world) {
        world.CreateObject(name + "Root").AddComponent<TransitionManager>();
      });
    }
    // Title is loaded and one frame run before the test body, so a manager is registered when the
    // body asks for it.
    Runtime().Scenes().LoadSceneImmediately("Title");
    Step();
  }
  std::string Active() { return Runtime().Scenes().ActiveSceneName(); }
  TransitionManager& Transition() { return *TransitionManager::I(); }
  // Frames until the active scene is `name`, or -1 within `limit` frames.
  int FramesUntil(const std::string& name, int limit = 20) {
    // Steps before it looks, so the smallest result is 1 even if the scene was already active.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (Active() == name) return i;
    }
    return -1;
  }
};

TEST_F(TransitionManagerTest, SceneNamesAreTheEnumeratorsNames) {
  EXPECT_EQ(SceneNameText(SceneName::Title), "Title");
  EXPECT_EQ(SceneNameText(SceneName::Select), "Select");
  EXPECT_EQ(SceneNameText(SceneName::Game), "Game");
  EXPECT_EQ(SceneNameText(SceneName::Thanks), "Thanks");
  // Fixes the numeric value as well as the text, so the enumerators cannot be reordered unnoticed.
  EXPECT_EQ(static_cast<int>(SceneName::Thanks), 3);
}

TEST_F(TransitionManagerTest, AReleaseRightAfterPreLoadSwitchesOnceLoadingReachesPointNine) {
  Transition().PreLoad(SceneName::Select, false);
  Transition().AllowTransition();
  EXPECT_EQ(FramesUntil("Select"), 3);
  EXPECT_EQ(Runtime().GetWorld().FindObject("TitleRoot"), nullptr);
  EXPECT_EQ(TraceArgs("scene"), (std::vector<std::string>{"Title", "Select"}));
  // The arriving scene's own manager has taken over, with no release pending.
  ASSERT_NE(TransitionManager::I(), nullptr);
  EXPECT_EQ(&TransitionManager::I()->Object(), Runtime().GetWorld().FindObject("SelectRoot"));
  EXPECT_FALSE(Transition().IsAllowTransition());
}

TEST_F(TransitionManagerTest, AReleaseGivenBeforePreLoadDoesNotCount) {
  Transition().AllowTransition();
  // PreLoad drops the release given just before it. Ten frames pass without a switch, far more
  // than the 3 that a valid release needs above.
  Transition().PreLoad(SceneName::Game, false);
  EXPECT_EQ(FramesUntil("Game", 10), -1);
  EXPECT_EQ(Active(), "Title");

  // Long loaded by now: the routine takes the release at its next per-frame check.
  Transition().AllowTransition();
  EXPECT_EQ(FramesUntil("Game"), 1);
}

TEST_F(TransitionManagerTest, AReleasedTransitionClearsTheFlagSoTheNextOneNeedsItsOwn) {
  Runtime().Scenes().RegisterScene("Overlay",
                                   [](Engine::World& world) { world.CreateObject("OverlayRoot"); });
  TransitionManager& title = Transition();
  title.PreLoad(SceneName::Select, true);
  title.AllowTransition();
  EXPECT_EQ(FramesUntil("Select"), 3);
  // Finishing a transition uses up its release. A flag left set would be ready for the next
  // transition without anyone asking for it.
  EXPECT_FALSE(title.IsAllowTransition());
  EXPECT_EQ(title.PendingCount(), 0u);

  // Additive: the title scene stays, and its manager is still the registered one.
  ASSERT_EQ(TransitionManager::I(), &title);
  // No new release has been given, so eight frames must pass without a switch. Once it comes, the
  // test asks only that the switch happens, not in which frame.
  title.PreLoad(SceneName::Game, false);
  EXPECT_EQ(FramesUntil("Game", 8), -1);
  title.AllowTransition();
  EXPECT_NE(FramesUntil("Game"), -1);
}

TEST_F(TransitionManagerTest, ASecondManagerInTheSameSceneDestroysItsOwnObject) {
  TransitionManager* first = TransitionManager::I();
  Engine::CreateObject("Extra").AddComponent<TransitionManager>();
  Step();
  EXPECT_EQ(Runtime().GetWorld().FindObject("Extra"), nullptr);
  EXPECT_EQ(TransitionManager::I(), first);
}

TEST_F(TransitionManagerTest, PreUnloadWaitsForItsRelease) {
  Transition().PreLoad(SceneName::Select, true);
  Transition().AllowTransition();
  ASSERT_NE(FramesUntil("Select"), -1);
  // The additive load left the title's manager registered, and the pointer is kept for the release
  // below.
  TransitionManager* title = TransitionManager::I();
  title->PreUnload(SceneName::Select);
  // Six frames without a release must leave the scene loaded: unloading waits for the same flag as
  // loading.
  Step(6);
  EXPECT_TRUE(Runtime().Scenes().IsLoaded("Select"));
  title->AllowTransition();
  Step(3);
  EXPECT_FALSE(Runtime().Scenes().IsLoaded("Select"));
}

}  // namespace
