#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"

namespace Engine {

struct Sprite;

/// A call placed on a clip: at `Time` seconds into the clip (or at its end), the animator asks the
/// components of its object to run the operation named `Function`.
struct AnimationClipEvent {
  /// Seconds into the clip.
  float Time = 0.0f;
  /// Fires when a clip that plays once reaches its end, instead of at `Time`.
  bool AtEnd = false;
  /// The operation the object's components are asked to run.
  std::string Function;
  /// Line in the controller file (for messages).
  int Line = 0;
};

/// A state: a sprite-frame clip, played at `FramesPerSecond`, looping or once (then it holds its
/// last frame), with its clip events in time order.
struct AnimationState {
  /// The state's name, as transitions and CurrentStateName use it.
  std::string Name;
  /// The clip's frames: sprite names, in playing order.
  std::vector<std::string> FrameNames;
  /// The frames' sprites, in FrameNames order; null where the controller was loaded without
  /// resolving sprites.
  std::vector<const Sprite*> Frames;
  /// Playing rate of the clip.
  float FramesPerSecond = 12.0f;
  /// Whether the clip starts again after its last frame.
  bool Loop = true;
  /// The clip's events, in time order.
  std::vector<AnimationClipEvent> Events;

  /// Seconds of one pass of the clip.
  float Length() const {
    return FramesPerSecond > 0 ? static_cast<float>(FrameNames.size()) / FramesPerSecond : 0.0f;
  }
};

/// A bool holds its value; a trigger stays set until a transition consumes it.
enum class AnimatorParameterKind { Bool, Trigger };

/// A named value that transitions test.
struct AnimatorParameter {
  /// The name Animator::SetBool and SetTrigger use.
  std::string Name;
  /// Bool or trigger.
  AnimatorParameterKind Kind = AnimatorParameterKind::Bool;
  /// The value of a bool parameter at start.
  bool Default = false;
};

/// One condition of a transition: a bool parameter that must equal `Value`, or a trigger that must
/// be set (Value true); the triggers of a transition are consumed when it is taken.
struct AnimatorCondition {
  /// Index into the controller's parameters.
  int Parameter = 0;
  /// The value a bool must have (true for a trigger).
  bool Value = true;
};

/// A move from one state (or any) to another when its conditions hold.
struct AnimatorTransition {
  /// The state it leaves, or ANY_STATE.
  int From = 0;
  /// The state it leads to.
  int To = 0;
  /// All must hold for the transition to be taken.
  std::vector<AnimatorCondition> Conditions;
  /// Only once the clip of the state it leaves has played to its end (for a looping clip: one
  /// full pass).
  bool AfterEnd = false;
  /// For ANY_STATE: may also restart the state it leads to when that is the current state.
  bool AllowSelf = false;
  /// Line in the controller file (for messages).
  int Line = 0;
};

/// An animation controller asset: states with sprite-frame clips, parameters and transitions.
/// Immutable once loaded; several animators may share one. Loaded from TOML by
/// AnimatorControllerLoader (its header documents the format).
class AnimatorController {
 public:
  /// The `From` of a transition that may leave any state.
  static constexpr int ANY_STATE = -1;

  /// Where the controller was loaded from (for messages).
  std::string Name;
  /// The states, by index.
  std::vector<AnimationState> States;
  /// The parameters, by index.
  std::vector<AnimatorParameter> Parameters;
  /// In priority order: any-state transitions are tried before those of the current state, and
  /// within each group the first whose conditions hold is taken.
  std::vector<AnimatorTransition> Transitions;
  /// The state an animator starts and restarts in.
  int DefaultState = 0;

  /// Index of the state named `name`, or -1.
  int FindState(std::string_view name) const;
  /// Index of the parameter named `name`, or -1.
  int FindParameter(std::string_view name) const;
};

}  // namespace Engine
