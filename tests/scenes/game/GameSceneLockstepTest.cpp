// The real game screen and a bare rules board, fed the same random presses on every stage of the
// catalogue, agree after every press: where the characters stand and which one looks like the
// owner, the pad's enabled flags, and whether the stage is cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/save/SaveManager.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/game_manager/GameParameter.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/Board.h"
#include "game/stage/StageFileLoader.h"
#include "scenes/game/GameScene.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using Game::Player::Owner::OwnerManager;
using Game::Rules::Action;
using Game::Rules::Board;
using GameState = GameStateHandler::GameState;

/// Presses per stage; a clear or the loss of every character starts the stage over.
constexpr int PRESSES = 300;

const Game::Stage::StageFileLoader::CatalogueResult& Catalogue() {
  static const auto catalogue = Game::Stage::StageFileLoader::LoadCatalogue(
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets" / "stages" / "catalogue.toml");
  return catalogue;
}

const char* ActionName(Action action) {
  switch (action) {
    case Action::Left:
      return "left";
    case Action::Right:
      return "right";
    case Action::Clone:
      return "clone";
    case Action::Switch:
      return "switch";
  }
  return "";
}

class GameSceneLockstepTest : public GameSceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  /// The game screen anew on `stageId`, until its stage is in play again.
  void Restart(int stageId) {
    Common::Save::SaveManager::I()->Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, stageId);
    ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(Scenes::GameScene::NAME));
    ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() != GameState::Play; }));
    ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }));
  }

  /// A press on the pad, then time until whatever it started has come to rest.
  void PressAndSettle(Action action) {
    Press(ActionName(action), 1);
    RunUntil([] { return !OwnerManager::IsProcessing; }, 1.0f);
    Runtime().RunFrames(3);
  }

  /// The grid as the scene objects show it: the stage's walls, and every listed character at
  /// the cell of its world position, 'O' when it wears the owner's look; Board::Rows() layout.
  static std::vector<std::string> ScenePicture(const Game::Stage::StageData& data,
                                               const Board& board) {
    const int rows = board.Height() - 1;
    std::vector<std::string> picture(static_cast<std::size_t>(rows),
                                     std::string(static_cast<std::size_t>(data.Size.x), '.'));
    auto at = [&](int column, int stageRow) -> char* {
      const int line = rows - 1 - stageRow;
      if (column < 0 || column >= data.Size.x || line < 0 || line >= rows) return nullptr;
      return &picture[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
    };
    for (int idx = 0; idx < data.Size.x * data.Size.y; ++idx)
      if (data.BlockDataList[static_cast<std::size_t>(idx)] == Game::Rules::CellKind::Wall)
        *at(idx % data.Size.x, idx / data.Size.x) = '#';
    for (const auto& owner : OwnerManager::OwnerControllers()) {
      if (!owner) continue;
      const Engine::Vector3 position = owner->GetTransform().Position();
      const auto column = static_cast<int>(std::lround(position.x + (data.Size.x - 1) * 0.5f));
      const auto row = static_cast<int>(std::lround(position.y + data.Size.y * 0.5f + 1.0f));
      char* cell = at(column, row);
      if (!cell || *cell != '.') {
        picture.push_back("a character off the grid or on another block");
        continue;
      }
      *cell = owner->IsOwner() ? 'O' : 'c';
    }
    return picture;
  }

  static std::string BoardPad(const Board& board) {
    const Game::Rules::PadFlags pad = board.Pad();
    return std::string(pad.Move ? "LR" : "--") + (pad.Clone ? 'C' : '-') + (pad.Switch ? 'S' : '-');
  }

  static bool IsCleared() {
    const GameState state = GameStateHandler::Current();
    return state == GameState::Clear || state == GameState::Cleared;
  }
};

TEST_P(GameSceneLockstepTest, TheScreenAndABareBoardAgreeAfterEveryRandomPress) {
  const int stageId = GetParam();
  ASSERT_TRUE(Catalogue().Ok()) << Catalogue().Errors.front().Message();
  const Game::Stage::StageData& data =
      Catalogue().Stages[static_cast<std::size_t>(stageId - 1)].Data;
  Engine::PreferenceStore::I().SetInt("STAGE_ID", stageId);
  StartGame();
  Board board = Board::Start(data, stageId);
  std::mt19937 random(static_cast<std::mt19937::result_type>(stageId));
  std::string presses;

  for (int i = 0; i < PRESSES; ++i) {
    if (board.IsCleared() || !board.IsAnyPlayer()) {
      ASSERT_NO_FATAL_FAILURE(Restart(stageId));
      board = Board::Start(data, stageId);
      presses += '|';
    }
    const Action actions[] = {Action::Left, Action::Right, Action::Clone, Action::Switch};
    const Action action = actions[random() % (board.HasSwitchButton() ? 4 : 3)];
    presses += static_cast<char>(action);
    if (board.IsEnabled(action)) board.Play(action);
    PressAndSettle(action);

    SCOPED_TRACE("stage " + std::to_string(stageId) + " after " + presses);
    ASSERT_EQ(ScenePicture(data, board), board.Rows());
    ASSERT_EQ(PadEnabled(), BoardPad(board));
    ASSERT_EQ(OwnerManager::CurrentOwnerIdx(), board.CurrentOwnerIdx());
    ASSERT_EQ(IsCleared(), board.IsCleared());
    if (!board.IsCleared()) {
      ASSERT_EQ(OwnerManager::LeftCloneNum().Value(), board.LeftCloneNum());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, GameSceneLockstepTest,
                         ::testing::Range(1, Game::GameManager::GameParameter::FINAL_STAGE_ID + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace StackstepTests
