// Goals stacked in a column read as one tall goal: a haze behind each goal of the stack, its top,
// middle and bottom pieces in place; a goal on its own has none.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/block/GoalController.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

class GoalColumnTest : public MenuSceneFixture {};

TEST_F(GoalColumnTest, StackedGoalsShareOneHazeAndALoneGoalHasNone) {
  UseStage(ParseStage(R"(clone_limit = 3
camera_offset = [0, 0]
camera_size_offset = 0
map = """
....G
..G.G
S...G
#####
"""
)"),
           4, 4);
  Open("Game");
  ASSERT_TRUE(RunUntil([] { return OnScreen("right"); }, 5.0f));
  std::map<std::string, int> pieces;
  int lone = 0;
  for (auto* goal : Engine::World::Current().FindComponents<Game::Stage::Block::GoalController>()) {
    if (!goal->column) {
      ++lone;
      continue;
    }
    EXPECT_FLOAT_EQ(goal->column->GetAlpha(), 1.0f) << "shown with its goal";
    for (const char* name : {"goal_column_top", "goal_column_middle", "goal_column_bottom"})
      if (goal->column->GetSprite() == Engine::SpriteLibrary::Find(name)) ++pieces[name];
  }
  EXPECT_EQ(lone, 1);
  EXPECT_EQ(pieces,
            (std::map<std::string, int>{
                {"goal_column_bottom", 1}, {"goal_column_middle", 1}, {"goal_column_top", 1}}));
}

}  // namespace
}  // namespace StackstepTests
