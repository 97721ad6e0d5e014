#include "scenes/game/GameSceneDump.h"

#include "engine/core/SceneObject.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/CellKinds.h"
#include "game/stage/StageManager.h"

namespace Scenes {

namespace {

using Game::Stage::StageManager;

char Cell(int idx) {
  Game::Stage::Block::BlockController* block = StageManager::BlockAt(idx);
  if (!block) return '.';
  if (block == StageManager::TerrainAt(idx)) {
    const Game::Rules::Board& board = *StageManager::Board();
    if (board.TerrainState(idx) & Game::Rules::Board::GONE) return '.';
    return Game::Rules::CellKinds::Of(board.Terrain(idx)).Glyph;
  }
  const auto* owner = Game::Player::Owner::OwnerManager::GetCurrentOwner();
  if (owner && &owner->Object() == &block->Object()) return 'O';
  return 'c';
}

}  // namespace

// The dump reads the scene objects through the grid rather than the board's own picture, so that
// cells whose objects are gone (after the game screen has been left) print as empty.
std::vector<std::string> GameSceneDump::GridRows() {
  std::vector<std::string> rows;
  const Engine::Vector2Int size = StageManager::StateSize();
  // Row 0 and the two outer columns are the border, which nothing ever rests in.
  for (int r = size.y - 1; r >= 1; --r) {
    std::string row;
    for (int c = 1; c < size.x - 1; ++c) row += Cell(r * size.x + c);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> GameSceneDump::Lines() {
  std::vector<std::string> lines;
  for (const std::string& row : GridRows()) lines.push_back("grid " + row);
  lines.push_back("owner " + std::to_string(Game::Player::Owner::OwnerManager::CurrentOwnerIdx()) +
                  " clones-left " +
                  std::to_string(Game::Player::Owner::OwnerManager::LeftCloneNum().Value()));
  using Game::GameManager::GameStateHandler;
  lines.push_back("state " + std::string(GameStateHandler::StateName(GameStateHandler::Current())));
  return lines;
}

}  // namespace Scenes
