/*
 * Keeps the current-session pointer in step with the owned session.
 */
#include "game/stage/GameSessionHolder.h"

#include <utility>

namespace Game::Stage {

GameSessionHolder::~GameSessionHolder() {
  if (GameSession::Current() == session.get()) GameSession::MakeCurrent(nullptr);
}

GameSession& GameSessionHolder::Begin(std::unique_ptr<GameSession> next) {
  // Destroys the old session, so take anything needed from it beforehand.
  session = std::move(next);
  GameSession::MakeCurrent(session.get());
  return *session;
}

}  // namespace Game::Stage
