#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/stage/GameSession.h"

namespace Game::Stage {

/// Owns the session of the stage in play on the game screen's stage object; StageObjects hands
/// it to the stage manager, which begins a new session for every stage it builds, and to the
/// owner model. While it holds one, that session is GameSession::Current().
class GameSessionHolder : public Engine::Component {
 public:
  ~GameSessionHolder() override;

  /// The session in play, or null before the first stage is built.
  GameSession* Session() const { return session.get(); }
  /// Puts `next` in play in place of the session before, which ends.
  GameSession& Begin(std::unique_ptr<GameSession> next);

 protected:
  void OnCreated() override { SetWantsUpdate(false); }

 private:
  std::unique_ptr<GameSession> session;
};

}  // namespace Game::Stage
