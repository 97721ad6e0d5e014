#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"
#include "engine/tween/TweenHandle.h"
#include "game/input/Direction.h"
#include "game/rules/Board.h"
#include "game/stage/StageDataHolder.h"

namespace Engine {
class SceneObject;
}
namespace Common {
class ButtonController;
}

namespace Game::Input {

/// The on-screen pad: move left, move right, clone and switch, and the queue of presses (undo's
/// too). A pointer-down on a pad button, or an undo, joins the queue; up to MAX_QUEUED presses
/// wait in order, and one more is refused with the "cantClone" sound instead of its own. Once a
/// frame, while the hub is in Play, the press at the front is published and leaves the queue: a
/// move, clone or switch when no move plays out (one whose button has been turned off meanwhile
/// is dropped, as a tap on it would be), an undo at once, even mid-move (the stage manager then
/// ends the move first). So quick players never lose a step, holding repeats nothing, and presses
/// taken outside Play wait for Play. A stage load, a retry, the settings and the clear empty the
/// queue.
///
/// Keep this component off the pad's parent object: the HUD hides that object at creation.
class InputListener : public Engine::Component {
 public:
  /// Indices into `buttons`.
  static constexpr int LEFT_BUTTON = 0;
  static constexpr int RIGHT_BUTTON = 1;
  static constexpr int CLONE_BUTTON = 2;
  static constexpr int SWITCH_BUTTON = 3;
  /// How many presses may wait while an action plays out.
  static constexpr std::size_t MAX_QUEUED = 3;
  /// Group-fader alpha of an enabled and of a disabled pad button.
  static constexpr float ENABLED_ALPHA = 0.9f;
  static constexpr float DISABLED_ALPHA = 0.3f;

  /// Every request as the rules take it; the stage manager plays it. Only this listener
  /// publishes, inside its per-frame dispatch, just before the request's own stream below.
  static const Engine::EventStream<Rules::Action>& OnActionEvent() { return Events().action; }
  /// Requests by kind: only this listener publishes; subscribers run inside its per-frame
  /// dispatch.
  static const Engine::EventStream<Direction>& OnMoveEvent() { return Events().move; }
  static const Engine::EventStream<Engine::Unit>& OnCloneEvent() { return Events().clone; }
  static const Engine::EventStream<Engine::Unit>& OnSwitchOwnerEvent() {
    return Events().switchOwner;
  }
  /// An undo's turn in the queue has come; the stage manager takes it.
  static const Engine::EventStream<Engine::Unit>& OnUndoEvent() { return Events().undo; }
  /// Declared for the HUD; nothing in the pad raises them.
  static const Engine::EventStream<Engine::Unit>& OnRetryEvent() { return Events().retry; }
  static const Engine::EventStream<Engine::Unit>& OnSettingsEvent() { return Events().settings; }

  /// Requests are published only while true; every listener created sets it.
  static inline bool IsActive = true;

  // Scene data.
  /// The pad by index: left, right, clone, switch.
  std::array<Engine::Ref<Common::ButtonController>, 4> buttons{};
  /// Common parent of the four buttons; (de)activating it shows and hides the pad.
  Engine::Ref<Engine::SceneObject> buttonParentObj;
  /// The stages, for whether a stage shows the switch button (not owned; may be null).
  const Stage::StageDataHolder* stageHolder = nullptr;

  /// Shows the pad; every button pops from scale 0.6 to 1 in 0.1 s.
  void ShowButtons();
  /// Hides the pad at once.
  void HideButtons();
  void SetMoveButtonEnabled(bool isEnabled);
  void SetCloneButtonEnabled(bool isEnabled);
  void SetSwitchButtonEnabled(bool isEnabled);
  /// Whether a press waits to be published (until the next dispatch in Play with no move
  /// playing out).
  bool IsPending() const { return !queue.empty(); }
  /// Presses waiting, oldest first ('L', 'R', 'C', 'S', and 'U' for an undo).
  std::string Queued() const;
  /// The HUD's undo: joins the queue like any press; false when the queue was full.
  bool PressUndo();
  /// Draws the eye to button `index` (LEFT_BUTTON ...): it swells and shrinks back for about
  /// `seconds`, ending at its own size. A new pulse ends the running one first.
  void PulseButton(int index, float seconds);
  /// Whether button `index` is pulsing now.
  bool IsPulsing(int index) const;

  /// Fresh streams without subscribers, IsActive true.
  static void ResetForTests();

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  struct Streams {
    Engine::EventStream<Rules::Action> action;
    Engine::EventStream<Direction> move;
    Engine::EventStream<Engine::Unit> clone;
    Engine::EventStream<Engine::Unit> switchOwner;
    Engine::EventStream<Engine::Unit> undo;
    Engine::EventStream<Engine::Unit> retry;
    Engine::EventStream<Engine::Unit> settings;
  };
  static Streams& Events();

  void Dispatch();
  static std::size_t ButtonOf(Rules::Action action);
  /// Whether stage `stageId` shows the switch button; an unlisted id follows the default rule.
  bool HasSwitch(int stageId) const;
  static void SetButtonEnabled(Common::ButtonController* button, bool isEnabled);

  /// One waiting press: an action of the pad, or (nullopt) an undo.
  using Press = std::optional<Rules::Action>;
  /// Queues `press`, or refuses it with its sound when MAX_QUEUED wait already.
  bool Enqueue(Press press);
  /// The presses waiting for their turn, oldest first.
  std::deque<Press> queue;
  std::array<Engine::TweenHandle, 4> pulses{};
  static inline std::unique_ptr<Streams> events;
};

}  // namespace Game::Input
