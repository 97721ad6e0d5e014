#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiText;
}

namespace Game::UI {

/// The game-over window: its caption shows at full opacity and fades out; at the end of the fade
/// the same stage is retried and the window destroys itself.
class GameOverCanvasController : public Engine::Component {
 public:
  GameOverCanvasController() { SetWantsUpdate(false); }

  /// Scene data: the caption.
  Engine::Ref<Engine::UiText> gameOverText;

  /// Seconds of the caption's fade.
  static constexpr float FADE_DURATION = 0.6f;

 protected:
  void OnEnabled() override;

 private:
  void ShowGameOverWindow();
};

}  // namespace Game::UI
