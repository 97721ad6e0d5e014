#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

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

/// The on-screen pad: move left, move right, clone and switch. A pointer-down on a pad button
/// becomes the pending request; once a frame, while the hub is in Play, the pending request is
/// published on the class-wide streams and cleared. So at most one request a frame, the last press
/// wins, holding repeats nothing, and a press taken outside Play waits for Play. A press taken
/// while a move plays out waits for its end too, so quick players never lose a step; while one
/// waits, a later press takes its place without a sound.
///
/// Keep this component off the pad's parent object: the HUD hides that object at creation.
class InputListener : public Engine::Component {
 public:
  /// Indices into `buttons`.
  static constexpr int LEFT_BUTTON = 0;
  static constexpr int RIGHT_BUTTON = 1;
  static constexpr int CLONE_BUTTON = 2;
  static constexpr int SWITCH_BUTTON = 3;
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
  bool IsPending() const { return pending.has_value(); }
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
    Engine::EventStream<Engine::Unit> retry;
    Engine::EventStream<Engine::Unit> settings;
  };
  static Streams& Events();

  void Dispatch();
  static std::size_t ButtonOf(Rules::Action action);
  /// Whether stage `stageId` shows the switch button; an unlisted id follows the default rule.
  bool HasSwitch(int stageId) const;
  static void SetButtonEnabled(Common::ButtonController* button, bool isEnabled);

  /// The press waiting for the next dispatch.
  std::optional<Rules::Action> pending;
  std::array<Engine::TweenHandle, 4> pulses{};
  static inline std::unique_ptr<Streams> events;
};

}  // namespace Game::Input
