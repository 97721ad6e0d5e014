#pragma once
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace Engine {

/// A handle to a timeline of tweens and callbacks, played as one tween. Tweens put into a
/// sequence are driven by the sequence only: they must not have been stepped yet, and their own
/// Complete/Kill do nothing. Each child captures its start value when the sequence reaches it;
/// time carries over, so a child that ends mid-frame hands the rest of the frame to the next.
/// Children at the same time run in the order they were added.
class Sequence : public TweenHandle {
 public:
  /// An empty handle (use Create for a new sequence).
  Sequence() = default;
  /// A new, empty sequence owned by the current TweenRunner; it begins at the next tween step.
  static Sequence Create();

  /// Places `tween` at the end of the timeline (after everything added so far).
  Sequence Append(const TweenHandle& tween) const;
  /// Places `tween` at the start time of the previously appended, joined or inserted tween.
  Sequence Join(const TweenHandle& tween) const;
  /// Places `tween` at `atSeconds` from the timeline's start.
  Sequence Insert(float atSeconds, const TweenHandle& tween) const;
  /// Lengthens the timeline by `seconds` of nothing.
  Sequence AppendInterval(float seconds) const;
  /// Calls `callback` when the timeline reaches its current end.
  Sequence AppendCallback(std::function<void()> callback) const;
  /// Calls `callback` when the timeline reaches `atSeconds`.
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

  /// See TweenHandle::SetDelay.
  Sequence SetDelay(float seconds) const;
  /// See TweenHandle::SetLoops. Restart rewinds every child to its first start value; on the way
  /// back of a Yoyo pass children run backwards and callbacks stay silent.
  Sequence SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// See TweenHandle::OnComplete.
  Sequence OnComplete(std::function<void()> callback) const;
  /// See TweenHandle::BindTo.
  Sequence BindTo(const SceneObject& object) const;
  /// Seconds of one pass of the timeline as built so far.
  float Duration() const;

 private:
  explicit Sequence(std::weak_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}
};

}  // namespace Engine
