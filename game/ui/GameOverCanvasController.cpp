/*
 * Each time the component is enabled, the caption is reset to opaque and faded out, and the end of
 * that fade triggers the retry.
 */
#include "game/ui/GameOverCanvasController.h"

#include "engine/core/Objects.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/game_manager/GameStateHandler.h"
#include "utilities/ColorExtensions.h"

namespace Game::UI {

void GameOverCanvasController::OnEnabled() {
  Utilities::ColorExtensions::SetAlpha(*gameOverText, 1.0f);
  ShowGameOverWindow();
}

void GameOverCanvasController::ShowGameOverWindow() {
  Engine::Tweens::Fade(*gameOverText, 0.0f, FADE_DURATION).OnComplete([this] {
    GameManager::GameStateHandler::OnRetry();
    // Comes last, so the callback does nothing more with this window afterwards.
    Engine::Destroy(Object());
  });
}

}  // namespace Game::UI
