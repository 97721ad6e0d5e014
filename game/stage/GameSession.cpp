/*
 * Sets up a stage's session and moves into it what outlasts the previous one.
 */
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

void GameSession::KeepRetried(GameSession& previous) {
  Retried = std::move(previous.Retried);
  // Without history the previous session took no step, so there is no attempt worth keeping.
  if (previous.Board && !previous.History.empty())
    Retried.push_back({*previous.Board, std::move(previous.History)});
}

}  // namespace Game::Stage
