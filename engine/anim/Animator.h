#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace Engine {

class SpriteRenderer;
struct Sprite;

/// Plays an AnimatorController on its object: advances the current state's clip every frame
/// (phase 4, by the frame's delta × Speed), shows the clip's frame on the SpriteRenderer of the
/// same object (and tells the frame callback, if any), fires the clip events whose time the clip
/// passed, then takes at most one transition whose conditions hold.
///
/// Clip events call, in this order, the operations registered with On(name, ...) and every
/// AnimationEventReceiver component of the object; an event nobody handles logs an error. An
/// event at time 0 fires on the first frame of its state; "end" of a clip that plays once fires
/// once, when the clip reaches its end; events of a looping clip fire on every pass.
/// The object's activation restarts the default state (parameters are kept).
class Animator : public Component {
 public:
  Animator() = default;
  /// Plays `controller` from its default state once the object is created.
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  /// Replaces the controller: parameter values whose name and kind exist in the new one are kept
  /// (pending triggers included), the others take the new defaults, and the new default state
  /// starts from its beginning. Null stops the animation.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  /// The controller being played, or null.
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

  /// Names the controller does not have are ignored.
  void SetBool(std::string_view name, bool value);
  /// The bool parameter `name`; false for a name the controller does not have.
  bool GetBool(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition consumes it (or ResetTrigger/Restart).
  void SetTrigger(std::string_view name);
  /// Clears a trigger that no transition has consumed yet.
  void ResetTrigger(std::string_view name);
  /// Whether the trigger `name` is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;

  /// Back to the default state's beginning; bool parameters are kept, triggers cleared.
  void Restart();

  /// The current state's name (empty without a controller).
  const std::string& CurrentStateName() const;
  /// Seconds since the current state was entered (× Speed).
  float StateTime() const { return stateTime; }
  /// The clip has played to its end (a looping clip: at least one full pass).
  bool IsClipEnded() const;
  /// Index of the shown frame in the current clip.
  int CurrentFrameIndex() const;
  /// The sprite of the shown frame, or null.
  const Sprite* CurrentSprite() const;

  /// Registers the operation `name` for clip events (replaces one of the same name).
  void On(std::string name, std::function<void()> operation);
  /// Called whenever the shown frame changes: for objects without a SpriteRenderer (UI images).
  void SetFrameCallback(std::function<void(const Sprite*, const std::string& frameName)> callback);

  /// Playback rate; 0 freezes.
  float Speed = 1.0f;

  /// Advances by `deltaTime` seconds (what Update does each frame).
  void Advance(float deltaTime);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void Update(float deltaTime) override { Advance(deltaTime); }

 private:
  struct ParameterValue {
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;
    bool value = false;
  };
  void Enter(int state);
  bool FireEvents(double from, double to);
  bool Dispatch(const AnimationClipEvent& event);
  bool TryTransition();
  bool Holds(const AnimatorTransition& t) const;
  void ShowFrame();
  const AnimationState* State() const;

  std::shared_ptr<const AnimatorController> controller;
  std::map<std::string, ParameterValue, std::less<>> parameters;
  std::map<std::string, std::function<void()>, std::less<>> operations;
  std::function<void(const Sprite*, const std::string&)> frameCallback;
  int state = -1;
  double stateTime = 0.0;
  bool fresh = true;  // no frame has run in this state yet: events at 0 are still due
  int shownFrame = -1;
  std::uint64_t generation = 0;
  bool ready = false;  // attached and created: the object's renderer may be touched  // bumps on
                       // every state entry; an event handler may cause one
};

}  // namespace Engine
