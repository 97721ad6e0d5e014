#include "game/ui/GameStateUIController.h"

#include "engine/core/Objects.h"
#include "engine/time/TimerQueue.h"
#include "game/game_manager/GameStateHandler.h"

namespace Game::UI {

using GameManager::GameStateHandler;

void GameStateUIController::OnCreated() {
  GameStateHandler::OnClearedEvent()
      .Subscribe([this](Engine::Unit) {
        // Bound to the HUD: a screen left within the delay must not receive a clear canvas.
        Engine::After(
            CLEAR_CANVAS_DELAY, [this] { Engine::Instantiate(clearCanvasTemplate); }, &Object());
      })
      .AddTo(Object());
  GameStateHandler::OnGameOverEvent()
      .Subscribe([this](Engine::Unit) { Engine::Instantiate(gameOverCanvasTemplate); })
      .AddTo(Object());
}

}  // namespace Game::UI
