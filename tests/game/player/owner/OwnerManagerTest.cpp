#include "game/player/owner/OwnerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "engine/core/SceneObject.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/PlayerController.h"
#include "game/player/owner/OwnerController.h"
#include "game/ui/GameUIController.h"
#include "tests/game/player/PlayWorld.h"

namespace {

using Game::GameManager::GameStateHandler;
using Game::Input::InputListener;
using Game::Player::Owner::OwnerManager;
using Strings = std::vector<std::string>;

// A floor with the start on it and a goal far to the right; a wall at the left end of the floor
// row keeps the start from walking out, while characters above it can step over and off the edge.
const std::vector<std::string> WALLED_LEFT = {
    "......",
    "#S...G",
    "######",
};
// The start stands at the left end with an open cell beside it; a wall one row up stops a clone
// stacked on it.
const std::vector<std::string> OPEN_LEFT = {
    "#.....",
    ".S...G",
    "######",
};

class OwnerManagerTest : public StackstepTests::PlayWorld {
 protected:
  static int LeftClones() { return OwnerManager::LeftCloneNum().Value(); }
  // A request plus the time for any move and fall it starts to end.
  void Act(const char* action) {
    Press(action);
    Wait(0.7f);
  }
  bool Enabled(int button) const { return pad[static_cast<std::size_t>(button)]->enabled; }
};

TEST_F(OwnerManagerTest, ClonesCountDownToZeroAndAThirdRequestCannotClone) {
  StartStage(WALLED_LEFT, 2);
  EXPECT_EQ(LeftClones(), 2);
  EXPECT_EQ(OwnerLetters(), "O");

  Act("clone");
  EXPECT_EQ(LeftClones(), 1);
  Act("clone");
  EXPECT_EQ(LeftClones(), 0);
  EXPECT_EQ(OwnerLetters(), "Occ") << "new characters take the clone look, the owner stays";
  EXPECT_EQ(Sounds(), (Strings{"buttonDown", "clone", "buttonUp", "buttonDown", "clone"}))
      << "the last clone disables the button before its click arrives";
  EXPECT_FALSE(Enabled(InputListener::CLONE_BUTTON));

  // The button is disabled, so reach the owner model the way a published request does.
  ClearSounds();
  pad[InputListener::CLONE_BUTTON]->enabled = true;
  Act("clone");
  EXPECT_EQ(Sounds(), (Strings{"buttonDown", "cantClone", "buttonUp"}));
  EXPECT_EQ(OwnerManager::OwnerControllers().size(), 3u);
}

TEST_F(OwnerManagerTest, ClonesStackOnTheOwnerInCreationOrder) {
  StartStage(WALLED_LEFT, 2);
  Act("clone");
  Act("clone");
  const float startY = Character(0)->GetTransform().Position().y;
  EXPECT_FLOAT_EQ(Character(1)->GetTransform().Position().y, startY + 1.0f);
  EXPECT_FLOAT_EQ(Character(2)->GetTransform().Position().y, startY + 2.0f);
}

TEST_F(OwnerManagerTest, SwitchWalksTheListInCreationOrderAndWraps) {
  StartStage(WALLED_LEFT, 2);
  Act("clone");
  Act("clone");
  Strings looks;
  for (int i = 0; i < 3; ++i) {
    Act("switch");
    looks.push_back(OwnerLetters());
  }
  EXPECT_EQ(looks, (Strings{"cOc", "ccO", "Occ"}));
  EXPECT_EQ(OwnerManager::GetCurrentOwner(), Owner(0));
}

TEST_F(OwnerManagerTest, AClonePushedOffTheEdgeEmptiesItsEntrySilentlyAndSwitchSkipsIt) {
  StartStage(WALLED_LEFT, 2);
  Act("clone");  // clone 1 on the start
  Act("left");   // clone 1 steps onto the wall; the start is blocked
  Act("clone");  // clone 2 on the start
  ClearSounds();
  Act("left");  // clone 1 steps off the edge, clone 2 onto the wall
  EXPECT_EQ(OwnerLetters(), "O-c");
  EXPECT_EQ(Sounds(), (Strings{"buttonDown", "move", "buttonUp", "gravity"}));

  Act("switch");
  EXPECT_EQ(OwnerLetters(), "c-O");
  Act("switch");
  EXPECT_EQ(OwnerLetters(), "O-c");
}

TEST_F(OwnerManagerTest, TheOwnerFallingOutHandsOverAndTheLastFallLeavesNoOwner) {
  StartStage(OPEN_LEFT, 1);
  Act("clone");
  Act("left");  // the start steps left, its clone is stopped by the wall and drops beside it
  EXPECT_EQ(OwnerLetters(), "Oc");
  ClearSounds();

  Act("left");  // the start walks off the edge; the clone follows onto its cell
  EXPECT_EQ(OwnerLetters(), "-O");
  EXPECT_EQ(Sounds(), (Strings{"buttonDown", "move", "buttonUp", "switch", "gravity"}));
  EXPECT_TRUE(OwnerManager::IsAnyPlayer());

  ClearSounds();
  Act("left");
  EXPECT_EQ(OwnerLetters(), "--");
  EXPECT_EQ(OwnerManager::GetCurrentOwner(), nullptr);
  EXPECT_FALSE(OwnerManager::IsAnyPlayer());
  EXPECT_EQ(Sounds(), (Strings{"buttonDown", "move", "buttonUp", "switch", "gravity"}));
  EXPECT_FALSE(Enabled(InputListener::LEFT_BUTTON));
  EXPECT_FALSE(Enabled(InputListener::RIGHT_BUTTON));
  EXPECT_FALSE(Enabled(InputListener::CLONE_BUTTON));
  EXPECT_FALSE(Enabled(InputListener::SWITCH_BUTTON));
  EXPECT_EQ(GameStateHandler::Current(), GameStateHandler::GameState::Play);
}

TEST_F(OwnerManagerTest, ASwitchWithTheOwnerAloneKeepsItAndStillSounds) {
  StartStage(WALLED_LEFT, 1);
  Act("clone");
  Act("left");
  Act("left");  // the clone is gone
  ClearSounds();
  Act("switch");
  EXPECT_EQ(OwnerLetters(), "O-");
  EXPECT_EQ(Sounds(), (Strings{"buttonDown", "switch", "buttonUp"}));
}

TEST_F(OwnerManagerTest, PressesWhileAMoveIsProcessingWaitAndPlayInTheirOrder) {
  StartStage(WALLED_LEFT, 2);
  Act("clone");
  ClearSounds();
  Press("right", 1);
  EXPECT_TRUE(OwnerManager::IsProcessing);
  Press("clone", 2);
  Press("switch", 2);
  EXPECT_EQ(OwnerLetters(), "Oc") << "nothing happens while the move plays out";
  Wait(0.7f);
  EXPECT_FALSE(OwnerManager::IsProcessing);
  EXPECT_EQ(OwnerLetters(), "cOc") << "the clone, then the switch, once the move had ended";
  EXPECT_EQ(LeftClones(), 0);
  EXPECT_EQ(Sounds(), (Strings{"buttonDown", "move", "buttonUp", "buttonDown", "buttonUp",
                               "buttonDown", "buttonUp", "clone", "switch"}))
      << "one click for each press, each press a step";
}

TEST_F(OwnerManagerTest, RetryDestroysEveryCharacterOfTheAttemptAndRestoresTheClones) {
  StartStage(WALLED_LEFT, 2);
  Act("clone");
  Act("clone");
  std::vector<Engine::Ref<Engine::SceneObject>> before;
  for (int i = 0; i < 3; ++i) before.emplace_back(&Owner(i)->Object());

  hud->OnRetryButton();
  Wait(0.5f);
  for (const auto& character : before) EXPECT_FALSE(character.alive());
  EXPECT_EQ(LeftClones(), 2);
  EXPECT_TRUE(OwnerManager::OwnerControllers().empty());

  Wait(1.5f);
  EXPECT_EQ(OwnerLetters(), "O") << "the new attempt's start";
}

TEST_F(OwnerManagerTest, AfterTheClearAnimationEndsNoClonesAreLeft) {
  std::vector<std::int32_t> seenClones;
  auto watch = OwnerManager::LeftCloneNum().Subscribe(
      [&seenClones](std::int32_t n) { seenClones.push_back(n); });
  // The start is the only goal, so the stage clears as soon as play begins.
  StartStage({"......", "#*....", "######"}, 2);
  EXPECT_EQ(GameStateHandler::Current(), GameStateHandler::GameState::Cleared);
  EXPECT_EQ(seenClones, (std::vector<std::int32_t>{0, 2, 0}));
}

}  // namespace
