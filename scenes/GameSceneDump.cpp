/*
 * Turns the state of the game into plain text lines: one per board row, then one with the owner
 * index and the clones left, and one with the state name.
 */
#include "scenes/GameSceneDump.h"

#include "game/flow/GameStateHandler.h"
#include "game/player/OwnerManager.h"
#include "game/rules/Board.h"
#include "game/stage/StageManager.h"

namespace Scenes {

std::vector<std::string> GameSceneDump::GridRows() {
  const Game::Rules::Board* board = Game::Stage::StageManager::Board();
  // Without a board the list is empty, so Lines still gives its owner and state lines, only with
  // no grid rows before them.
  return board ? board->Rows() : std::vector<std::string>{};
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
