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
  float Time = 0.0f;
  bool AtEnd = false;
  std::string Function;
  /// Line in the controller file (for messages).
  int Line = 0;
};

/// A state: a sprite-frame clip, played at `FramesPerSecond`, looping or once (then it holds its
/// last frame), with its clip events in time order.
struct AnimationState {
  std::string Name;
  std::vector<std::string> FrameNames;
  /// The frames' sprites, in FrameNames order; null where the controller was loaded without
  /// resolving sprites.
  std::vector<const Sprite*> Frames;
  float FramesPerSecond = 12.0f;
  bool Loop = true;
  std::vector<AnimationClipEvent> Events;

  /// Seconds of one pass of the clip.
  float Length() const {
    return FramesPerSecond > 0 ? static_cast<float>(FrameNames.size()) / FramesPerSecond : 0.0f;
  }
};

enum class AnimatorParameterKind { Bool, Trigger };

struct AnimatorParameter {
  std::string Name;
  AnimatorParameterKind Kind = AnimatorParameterKind::Bool;
  /// The value of a bool parameter at start.
  bool Default = false;
};

/// One condition of a transition: a bool parameter that must equal `Value`, or a trigger that must
/// be set (Value true); the triggers of a transition are consumed when it is taken.
struct AnimatorCondition {
  int Parameter = 0;
  bool Value = true;
};

struct AnimatorTransition {
  /// The state it leaves, or ANY_STATE.
  int From = 0;
  int To = 0;
  std::vector<AnimatorCondition> Conditions;
  /// Only once the clip of the state it leaves has played to its end (for a looping clip: one
  /// full pass).
  bool AfterEnd = false;
  /// For ANY_STATE: may also restart the state it leads to when that is the current state.
  bool AllowSelf = false;
  int Line = 0;
};

/// An animation controller asset: states with sprite-frame clips, parameters and transitions.
/// Immutable once loaded; several animators may share one. Loaded from TOML by
/// AnimatorControllerLoader (its header documents the format).
class AnimatorController {
 public:
  static constexpr int ANY_STATE = -1;

  std::string Name;
  std::vector<AnimationState> States;
  std::vector<AnimatorParameter> Parameters;
  /// In priority order: any-state transitions are tried before those of the current state, and
  /// within each group the first whose conditions hold is taken.
  std::vector<AnimatorTransition> Transitions;
  int DefaultState = 0;

  /// Index of the state named `name`, or -1.
  int FindState(std::string_view name) const;
  /// Index of the parameter named `name`, or -1.
  int FindParameter(std::string_view name) const;
};

}  // namespace Engine
