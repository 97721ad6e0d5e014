#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace Engine {

class SceneObject;
class TweenNode;

/// How a looping tween or sequence begins each new pass.
enum class LoopType {
  Restart,  ///< every pass runs from the start value to the end value
  Yoyo,     ///< passes alternate: forward, then back to the start value, ...
};

/// Loop count for a tween that runs until it is killed or completed.
inline constexpr int INFINITE_LOOPS = -1;

/// A cheap, copyable reference to one tween or sequence owned by the TweenRunner. Setters return
/// the handle so that calls chain. A default handle, and a handle whose tween has finished or been
/// killed, is inert: every call on it does nothing and IsActive() is false.
class TweenHandle {
 public:
  /// An empty handle: refers to nothing.
  TweenHandle() = default;
  /// Engine-internal: wraps a node made by Tween or Sequence.
  explicit TweenHandle(std::weak_ptr<TweenNode> node) : node(std::move(node)) {}

  /// Easing of the tween's progress (default DEFAULT_EASE); on a sequence, of nothing (ignored).
  TweenHandle SetEase(Ease ease) const;
  /// Seconds of waiting before the tween starts, once (not per loop). Set before its first step.
  TweenHandle SetDelay(float seconds) const;
  /// Runs `count` passes (INFINITE_LOOPS: forever; 0 or 1: once). Set before its first step.
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// Called once when the tween reaches its end or is completed; never after Kill, never when its
  /// bound object is gone. Replaces an earlier callback.
  TweenHandle OnComplete(std::function<void()> callback) const;
  /// Ties the tween to `object`: once the object is really destroyed (end of the frame of its
  /// Destroy) the tween is killed without callbacks and never touches it again.
  TweenHandle BindTo(const SceneObject& object) const;
  /// The end value becomes an offset added to the start value captured when the tween starts.
  TweenHandle SetRelative() const;

  /// Jumps to the end at once: the end value of the last pass is set (an infinite loop ends at the
  /// end value of a forward pass), the completion callback runs, and the tween is over. A tween
  /// that has not started yet captures its start value first. A sequence runs the rest of its
  /// timeline at once, in order: children reach their ends (with their callbacks) and callbacks
  /// not yet passed fire. On a tween inside a sequence: no-op.
  void Complete() const;
  /// Stops the tween where it stands; no callback runs. On a tween inside a sequence: no-op.
  void Kill() const;
  /// True until the tween finishes or is killed (inside a sequence: while its sequence is active).
  bool IsActive() const;
  /// Active, past its delay and started (its start value captured).
  bool IsPlaying() const;
  /// Seconds from the first step to the end: delay + duration x loops; negative when infinite.
  float TotalDuration() const;

  /// Same as IsActive().
  explicit operator bool() const { return IsActive(); }
  /// Engine-internal: the node, or null when the tween is gone.
  std::shared_ptr<TweenNode> Node() const { return node.lock(); }

 protected:
  std::weak_ptr<TweenNode> node;
};

}  // namespace Engine
