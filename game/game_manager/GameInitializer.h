#pragma once
#include "engine/core/Component.h"

namespace Game::GameManager {

/// Starts the saved stage once the game screen is built and all its components have subscribed
/// to the hub.
class GameInitializer : public Engine::Component {
 public:
  GameInitializer() { SetWantsUpdate(false); }

 protected:
  void OnStarted() override;
};

}  // namespace Game::GameManager
