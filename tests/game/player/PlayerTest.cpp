#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/input/InputBindings.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/PlayerMover.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "tests/game/player/PlayWorld.h"

namespace {

using Game::GameManager::GameStateHandler;
using Game::Input::Direction;
using Game::Player::PlayerController;
using Game::Player::PlayerMover;
using Strings = std::vector<std::string>;

// The start in column 1 has a wall on its left and three free steps before the goal in column 5,
// so the single moves made on this floor never reach the goal.
const std::vector<std::string> FLOOR = {
    "......",
    "#S...G",
    "######",
};

class PlayerTest : public StackstepTests::PlayWorld {
 protected:
  // Makes a character without a stage or owner, so the test itself calls what the game would, such
  // as Show or OnFalled. The template must carry a PlayerController, because the result is
  // dereferenced unchecked.
  PlayerController& Spawn(Engine::Vector3 position = {}) {
    return *Engine::Instantiate(PlayerTemplate(), position).GetComponent<PlayerController>();
  }
  // The sign gives the facing: -1 after a left request, 1 after a right one.
  static float ScaleX(const PlayerController& c) { return c.GetTransform().LocalScale().x; }
  static bool Walking(const PlayerController& c) {
    return c.Object().GetComponent<Engine::Animator>()->GetBool(PlayerMover::IS_MOVE_KEY);
  }
};

// The scale stays at zero for half a second without Show, so time alone does not reveal a
// character. After Show the pop-in is past half size at 0.1 s and complete at 0.25 s; Hide takes
// it back to zero in the same time.
TEST_F(PlayerTest, ANewCharacterIsInvisibleUntilShownAndThenPopsInWithTheCloneSound) {
  CreateServices();
  PlayerController& character = Spawn();
  EXPECT_EQ(character.GetTransform().LocalScale(), (Engine::Vector3{0, 0, 0}));
  Wait(0.5f);
  EXPECT_EQ(character.GetTransform().LocalScale(), (Engine::Vector3{0, 0, 0}));

  character.Show();
  EXPECT_EQ(Sounds(), Strings{"clone"});
  Wait(0.1f);
  EXPECT_GT(ScaleX(character), 0.5f);
  Wait(0.15f);
  EXPECT_EQ(character.GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));

  character.Hide();
  Wait(0.25f);
  EXPECT_EQ(character.GetTransform().LocalScale(), (Engine::Vector3{0, 0, 0}));
}

TEST_F(PlayerTest, EveryMoveRequestTurnsEveryCharacterAlsoWhenBlockedOrWaiting) {
  StartStage(FLOOR, 1);
  Press("clone");
  Wait(0.3f);  // the clone has popped in
  PlayerController& start = *Character(0);
  PlayerController& clone = *Character(1);
  const Engine::Vector3 startAt = start.GetTransform().Position();

  Press("left", 1);  // the start is against the wall; the clone steps onto it
  EXPECT_FLOAT_EQ(ScaleX(start), -1.0f);
  EXPECT_FLOAT_EQ(ScaleX(clone), -1.0f);
  Press("right", 1);  // kept: the left move is still playing out
  EXPECT_FLOAT_EQ(ScaleX(start), -1.0f) << "nothing is requested before the left move ends";
  Wait(0.7f);
  EXPECT_FLOAT_EQ(ScaleX(start), 1.0f);
  EXPECT_FLOAT_EQ(ScaleX(clone), 1.0f);
  // Then the right move: the start steps off, the clone comes back and falls into its place.
  EXPECT_FLOAT_EQ(start.GetTransform().Position().x, startAt.x + 1.0f);
  EXPECT_EQ(clone.GetTransform().Position(), startAt);
}

// The start steps into the pit and drops out below the stage; the clone, held by the wall, lands
// where the start stood. The next move turns the one falling away too, like everyone in sight.
TEST_F(PlayerTest, ACharacterFallingAwayBelowTheStageStillTurnsWithTheNextMove) {
  StartStage({".#...G", "S.....", "#.####"}, 1);
  Press("clone");
  Wait(0.3f);
  const Engine::Ref<PlayerController> start(Character(0));
  Press("right", 1);
  Press("left", 1);  // kept until the right move has ended
  Wait(0.5f);
  ASSERT_TRUE(start) << "still dropping away";
  EXPECT_EQ(Character(0), nullptr) << "no longer on the board";
  EXPECT_FLOAT_EQ(ScaleX(*start), -1.0f);
  EXPECT_FLOAT_EQ(ScaleX(*Character(1)), -1.0f);
  Wait(0.3f);
  EXPECT_FALSE(start);
}

TEST_F(PlayerTest, ACharacterOnAWallWalksFor59FramesAfterAMoveAndOneOnACharacterNever) {
  StartStage(FLOOR, 1);
  Press("clone");
  PlayerController& start = *Character(0);
  PlayerController& clone = *Character(1);
  // Pressed through the bindings because the fixture's Press runs frames of its own, which the
  // counting loop would miss.
  ASSERT_TRUE(Engine::InputBindings::Press("right"));
  int startFrames = 0, cloneFrames = 0, effectFrames = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    startFrames += Walking(start) ? 1 : 0;
    cloneFrames += Walking(clone) ? 1 : 0;
    effectFrames += start.Object().FindChild("WalkEffect")->ActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(startFrames, 59);
  EXPECT_EQ(effectFrames, 59);
  EXPECT_EQ(cloneFrames, 0);
}

TEST_F(PlayerTest, TheClearAnimationReportsClearedOnceWhicheverCharacterEndsFirst) {
  CreateServices();
  int cleared = 0;
  auto watch =
      GameStateHandler::OnClearedEvent().Subscribe([&cleared](Engine::Unit) { ++cleared; });
  PlayerController& first = Spawn();
  PlayerController& second = Spawn();

  first.OnEndClearAnim();
  // Without this the second report could be turned away by the game state alone, and the test
  // would not show that the characters themselves report only once between them.
  GameStateHandler::OnPlay();  // the hub would accept a second report now
  second.OnEndClearAnim();
  EXPECT_EQ(cleared, 1);

  PlayerController& third = Spawn();  // a new character re-arms the report
  third.OnEndClearAnim();
  EXPECT_EQ(cleared, 2);
}

TEST_F(PlayerTest, ClearTriggersEveryCharactersClearAnimationWhoseEndReportsCleared) {
  int cleared = 0;
  auto watch =
      GameStateHandler::OnClearedEvent().Subscribe([&cleared](Engine::Unit) { ++cleared; });
  // The wall over the first goal stops the clone, which drops behind the start.
  StartStage({"......", "...#..", "#S.GG.", "######"}, 1);
  // Counting columns from 0, the first step takes both to column 2. On the second the start goes
  // to 3 while the clone is held by the wall and drops to the floor in column 2. The third puts
  // them on the goals in 4 and 3. The 0.6 s waits let each move finish, since a press during a
  // move is dropped.
  for (const char* action : {"clone", "right", "right", "right"}) {
    Press(action);
    Wait(0.6f);
  }
  EXPECT_EQ(GameStateHandler::Current(), GameStateHandler::GameState::Cleared);
  EXPECT_EQ(cleared, 1);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Character(i)->Object().GetComponent<Engine::Animator>()->CurrentStateName(), "clear");
}

TEST_F(PlayerTest, AFallenOutCharacterDropsToMinusSixAndIsDestroyed) {
  CreateServices();
  PlayerController& character = Spawn({2, 0, 0});
  // The character destroys itself during the second wait, so its end is read through this
  // reference; `character` must not be touched after that.
  Engine::Ref<Engine::SceneObject> object = &character.Object();
  character.OnFalled();
  Wait(0.1f);
  ASSERT_TRUE(object.alive());
  EXPECT_GT(object->GetTransform().Position().y, PlayerController::FALL_OUT_Y);
  Wait(0.15f);
  EXPECT_FALSE(object.alive());
}

TEST_F(PlayerTest, ASideStepClearsTheGoalMarkButAFallDoesNot) {
  CreateServices();
  PlayerController& character = Spawn({0, 3, 0});
  PlayerMover& mover = *character.Mover();
  character.OnGoal();
  // The argument is a distance downwards: from y = 3 a fall of 2 ends at y = 1.
  character.MoveY(2);
  Wait(0.25f);
  EXPECT_TRUE(mover.IsGoal);
  EXPECT_FLOAT_EQ(character.GetTransform().Position().y, 1.0f);
  character.MoveX(Direction::Right);
  // Checked before any frame runs, so the mark must go when the step is requested and not when it
  // ends.
  EXPECT_FALSE(mover.IsGoal);
  Wait(0.25f);
  EXPECT_FLOAT_EQ(character.GetTransform().Position().x, 1.0f);
}

}  // namespace
