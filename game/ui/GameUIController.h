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
namespace Game::Stage {
class StageManager;
}

namespace Game::UI {

/// The game screen's HUD: the stage caption, the move counter, the retry, undo, hint, settings and
/// stage-select buttons, the retry effect and the dead-end prompt. The HUD buttons (and through
/// the pad listener the pad) show only between a play event and the next load, clear, settings
/// or accepted retry. Undo looks disabled while there is nothing to undo; at a dead end the
/// prompt shows and the undo and retry buttons pulse until an undo or a retry.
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
  Engine::Ref<Engine::RectTransform> undoButton;
  Engine::Ref<Engine::RectTransform> hintButton;
  /// "MOVES n": the actions taken in this attempt.
  Engine::Ref<Engine::UiText> moveText;
  /// The one-line dead-end prompt.
  Engine::Ref<Engine::SceneObject> deadEndObject;
  /// The stage the undo button steps back; set when the game screen is built.
  Engine::Ref<Stage::StageManager> stageManager;

  /// Group-fader alpha of the undo button with something to undo and with nothing.
  static constexpr float UNDO_ENABLED_ALPHA = 1.0f;
  static constexpr float UNDO_DISABLED_ALPHA = 0.35f;
  /// How long the hinted pad button pulses.
  static constexpr float HINT_PULSE_SECONDS = 1.5f;

  /// The retry button: only in Play; hides the buttons, retries the stage and plays the effect.
  void OnRetryButton();
  /// The settings button: opens the settings state.
  void OnSettingsButton();
  /// Leaves for the stage-select screen, in any state.
  void OnSelectButton();
  /// The undo button: steps the last action back. Refused silently outside Play, while an
  /// action is being processed and after the clear.
  void OnUndoButton();
  /// The hint button: in Play and at rest, pulses the pad button of the next press of a
  /// shortest solution from the board as it stands; nothing at a dead end.
  void OnHintButton();

 protected:
  void OnCreated() override;

 private:
  void OnStageLoad(int stageId);
  void ShowButtons();
  void HideButtons();
  void ShowMoves(std::int32_t moves);
  void ShowDeadEnd(bool isDeadEnd);

  Engine::Sequence retrySequence;
  Engine::TweenHandle undoPulse;
  Engine::TweenHandle retryPulse;
};

}  // namespace Game::UI
