#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class GroupFader;
class RectTransform;
class SceneObject;
class UiText;
}  // namespace Engine
namespace Game::Input {
class InputListener;
}

namespace Game::UI {

/// The game screen's HUD: the stage caption, the retry, settings and stage-select buttons and the
/// retry effect. The HUD buttons (and through the pad listener the pad) show only between a play
/// event and the next load, clear, settings or accepted retry.
class GameUIController : public Engine::Component {
 public:
  GameUIController() { SetWantsUpdate(false); }

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> stageNoText;
  Engine::Ref<Engine::GroupFader> retryTextGroup;
  Engine::Ref<Engine::SceneObject> retryScreen;
  Engine::Ref<Engine::RectTransform> retryButton;
  Engine::Ref<Engine::RectTransform> settingsButton;
  Engine::Ref<Input::InputListener> inputListener;

  /// The retry button: only in Play; hides the buttons, retries the stage and plays the effect.
  void OnRetryButton();
  /// The settings button: opens the settings state.
  void OnSettingsButton();
  /// Leaves for the stage-select screen, in any state.
  void OnSelectButton();

 protected:
  void OnCreated() override;

 private:
  void OnStageLoad(int stageId);
  void ShowButtons();
  void HideButtons();

  Engine::Sequence retrySequence;
};

}  // namespace Game::UI
