/*
 * Exercises a per-type record of the current instance, where constructing an object makes it
 * current and destroying it gives the place back to the one before. Scopes fix the order of
 * construction and destruction, and the tests read the current pointer between those steps. The
 * record outlives any one test, so each object has to be gone when its test ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/CurrentInstance.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"

namespace {

struct Service {
  Engine::CurrentInstance<Service> currentInstance{*this};
};

TEST(CurrentInstanceTest, TheNewestIsCurrentAndTheOneBeforeReturnsWhenItGoes) {
  EXPECT_FALSE(Engine::CurrentInstance<Service>::Exists());
  Service outer;
  {
    Service inner;
    EXPECT_EQ(&Engine::CurrentInstance<Service>::Get(), &inner);
  }
  EXPECT_EQ(&Engine::CurrentInstance<Service>::Get(), &outer);
}

TEST(CurrentInstanceTest, DestroyingOneThatIsNoLongerCurrentLeavesTheCurrentAlone) {
  std::optional<Service> first(std::in_place);
  Service second;
  // The older object goes first, out of stack order, which the optional makes possible.
  first.reset();
  EXPECT_EQ(&Engine::CurrentInstance<Service>::Get(), &second);
}

TEST(CurrentInstanceTest, WorldAndTweenRunnerEachKeepTheirOwnCurrent) {
  EXPECT_FALSE(Engine::World::HasCurrent());
  {
    Engine::World world;
    Engine::TweenRunner runner;
    EXPECT_EQ(&Engine::World::Current(), &world);
    EXPECT_EQ(&Engine::TweenRunner::Current(), &runner);
    {
      Engine::World tool;
      EXPECT_EQ(&Engine::World::Current(), &tool);
      EXPECT_EQ(&Engine::TweenRunner::Current(), &runner);
    }
    EXPECT_EQ(&Engine::World::Current(), &world);
  }
  EXPECT_FALSE(Engine::World::HasCurrent());
  EXPECT_FALSE(Engine::TweenRunner::HasCurrent());
}

}  // namespace
