#include "game/stage/GameSession.h"

#include <utility>

namespace Game::Stage {

GameSession::GameSession(const StageData& data, std::int32_t stageId)
    : CurrentStageData(&data), CurrentStageId(stageId), Board(std::in_place, data, stageId) {
  Shown = Board;
}

void GameSession::TakeOver(GameSession& previous) {
  Owners = std::move(previous.Owners);
}

}  // namespace Game::Stage
