// The session of a stage in play: the game screen plays one, a new stage (a retry too) is a new
// one, and one made beside it shares nothing with it.
#include "game/stage/GameSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerManager.h"
#include "game/stage/StageManager.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::Player::Owner::OwnerManager;
using Game::Rules::Action;
using Game::Stage::GameSession;
using Game::Stage::StageManager;
using Rows = std::vector<std::string>;

const std::string OPEN_STAGE = InlineStage::WithClones(2, R"(
....G
S....
#####
)");

const std::string OTHER_STAGE = InlineStage::WithClones(0, R"(
S.G
###
)");

class GameSessionTest : public GameSceneFixture {};

TEST_F(GameSessionTest, ASessionMadeBesideTheScreensSharesNothingWithIt) {
  UseStage(ParseStage(OPEN_STAGE));
  StartGame();
  GameSession* playing = GameSession::Current();
  ASSERT_NE(playing, nullptr);

  const Game::Stage::StageData otherData = ParseStage(OTHER_STAGE);
  GameSession beside(otherData, 2);
  beside.Board->AddCharacter(otherData.StartBlockIdx);
  beside.Board->Apply(Action::Right);
  EXPECT_EQ(GameSession::Current(), playing) << "making a session does not put it in play";

  Press("clone");
  Move("right");
  EXPECT_EQ(Bottom(3), (Rows{".c...", ".O...", "#####"}));
  EXPECT_EQ(playing->History.size(), 2u);
  EXPECT_EQ(playing->Owners.size(), 2u);
  EXPECT_EQ(OwnerManager::LeftCloneNum().Value(), 1);

  // The screen's presses never reached the one beside it, nor its press the screen.
  EXPECT_EQ(beside.Board->Rows(), (Rows{"...", "...", ".O.", "###"}));
  EXPECT_TRUE(beside.History.empty());
  EXPECT_TRUE(beside.Owners.empty());
  EXPECT_FALSE(beside.IsProcessing);
  EXPECT_EQ(beside.CurrentStageId, 2);
}

TEST_F(GameSessionTest, ARetryPlaysANewSessionFromTheStart) {
  UseStage(ParseStage(OPEN_STAGE));
  StartGame();
  Press("clone");
  Move("right");
  ASSERT_EQ(GameSession::Current()->History.size(), 2u);

  Press("retry", 2);
  ASSERT_TRUE(RunUntil([] {
    return Game::GameManager::GameStateHandler::Current() ==
           Game::GameManager::GameStateHandler::GameState::Play;
  }));
  const GameSession* retried = GameSession::Current();
  ASSERT_NE(retried, nullptr);
  EXPECT_TRUE(retried->History.empty());
  EXPECT_EQ(retried->Owners.size(), 1u) << "only the new start character is listed";
  EXPECT_EQ(Bottom(3), (Rows{".....", "O....", "#####"}));
  EXPECT_EQ(StageManager::Board(), &*retried->Shown);
}

}  // namespace
}  // namespace StackstepTests
