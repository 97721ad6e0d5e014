#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/rules/BoardSearch.h"
#include "game/search/SearchRunner.h"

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

class HintGhost;

/// The game screen's HUD: the stage caption, the move counter, the retry, undo, hint, settings and
/// stage-select buttons, the retry effect and the dead-end prompt. The HUD buttons (and through
/// the pad listener the pad) show only between a play event and the next load, clear, settings
/// or accepted retry. Undo looks disabled while there is nothing to undo (no action of this attempt
/// and no retry to take back); its presses join the pad's queue; at a dead end the
/// prompt shows and the undo and retry buttons pulse until an undo or a retry.
class GameUIController : public Engine::Component {
 public:
  GameUIController() = default;

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> stageNoText;
  Engine::Ref<Engine::GroupFader> retryTextGroup;
  Engine::Ref<Engine::SceneObject> retryScreen;
  Engine::Ref<Engine::RectTransform> retryButton;
  Engine::Ref<Engine::RectTransform> settingsButton;
  Engine::Ref<Input::InputListener> inputListener;
  Engine::Ref<Engine::RectTransform> undoButton;
  Engine::Ref<Engine::RectTransform> hintButton;
  /// "MOVES n / PAR p": the actions taken in this attempt against the stage's par.
  Engine::Ref<Engine::UiText> moveText;
  /// The one-line dead-end prompt, in the caption line's place while it shows, and its text.
  Engine::Ref<Engine::SceneObject> deadEndObject;
  Engine::Ref<Engine::UiText> deadEndText;
  /// The hint's mark on the stage; optional.
  Engine::Ref<HintGhost> hintGhost;
  /// The stage the undo button steps back; set when the game screen is built.
  Engine::Ref<Stage::StageManager> stageManager;

  /// "Stuck! Undo 3 times or retry" for `undos` undos back to a board that can still be
  /// cleared; "Stuck! Retry" when none leads there (in the language in use).
  static std::string DeadEndCaption(int undos);
  /// Group-fader alpha of the undo button with something to undo and with nothing.
  static constexpr float UNDO_ENABLED_ALPHA = 1.0f;
  static constexpr float UNDO_DISABLED_ALPHA = 0.35f;
  /// How long the hinted pad button pulses.
  static constexpr float HINT_PULSE_SECONDS = 1.5f;
  /// A held undo (the button, a key or the shoulder) repeats after this long, then this often.
  static constexpr float UNDO_REPEAT_DELAY = 0.3f;
  static constexpr float UNDO_REPEAT_INTERVAL = 0.1f;

  /// "MOVES 6 / PAR 4"; without the par when the stage has none (-1).
  static std::string MovesCaption(std::int32_t moves, std::int32_t par);

  /// The retry button: only in Play; hides the buttons, retries the stage and plays the effect.
  void OnRetryButton();
  /// The settings button: opens the settings state, only in Play and never once a move has
  /// cleared the stage (its clear is on its way).
  void OnSettingsButton();
  static bool CanOpenSettings();
  /// Leaves for the stage-select screen, in any state.
  void OnSelectButton();
  /// The undo button: steps the last action back. Refused silently outside Play, while an
  /// action is being processed and after the clear.
  void OnUndoButton();
  /// The hint button: in Play and at rest, pulses the pad button of the next press of a
  /// shortest solution from the board as it stands and marks it on the controlled character; at
  /// a dead end it pulses undo instead, and the prompt says how many undos lead back. The search
  /// runs off the frame; its answer is dropped if the board has changed meanwhile, and one that
  /// ran out shows "Too large to check" instead of a guess.
  void OnHintButton();

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  void OnStageLoad(int stageId);
  void ShowButtons();
  void HideButtons();
  void ShowMoves(std::int32_t moves);
  void ShowCanUndo(bool canUndo);
  void ShowDeadEnd(bool isDeadEnd);
  /// The prompt's count of undos back to a board that can still be cleared, searched off the
  /// frame.
  void CountUndos();
  void ShowUndoCount(int undos);
  void ShowHint(const Rules::BoardSearch::Result& result);
  /// "Too large to check" in the prompt's place for as long as a hint pulses.
  void ShowTooLarge();
  void ShowPrompt(bool shown);

  Engine::Sequence retrySequence;
  Engine::TweenHandle undoPulse;
  Engine::TweenHandle retryPulse;
  Engine::TweenHandle hintUndoPulse;
  Search::SearchRunner hintSearch;
  /// The board the hint in progress was asked for.
  std::string hintBoardKey;
  Engine::Sequence tooLargeNotice;
  /// The stuck prompt's count, the board and history it was asked for and its answer.
  Search::SearchRunner undoCount;
  std::string countedBoard;
  std::optional<int> countedUndos;
  /// How long undo has been held, and the time of its next repeat.
  float undoHeld = 0.0f;
  float nextUndoRepeat = 0.0f;
};

}  // namespace Game::UI
