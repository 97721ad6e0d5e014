#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

/// Engine-internal: the clock, delay, loops, callbacks and binding shared by a value tween and a
/// sequence. A node's clock counts seconds since its first step, delay included; a node is driven
/// either by the TweenRunner (top level) or by the sequence that holds it (a child). Game code uses
/// TweenHandle, Tween and Sequence instead.
class TweenNode : public std::enable_shared_from_this<TweenNode> {
 public:
  /// Node life: Active until it reaches its end (Finished) or is killed (Killed).
  enum class State { Active, Finished, Killed };

  /// Destroyed with its last owner (the runner or its sequence); handles only observe it.
  virtual ~TweenNode() = default;

  /// Seconds of one pass; 0 is allowed (the pass ends the moment it starts).
  virtual double PassDuration() const = 0;
  /// Called once, when the node starts playing: captures start values.
  virtual void OnStart() {}
  /// Shows the start values again (a sequence rewinding for its next pass).
  virtual void RenderStart() = 0;
  /// Shows the state `pos` seconds into pass number `loop` (0-based). Passes may be skipped or
  /// revisited; a sequence fires the callbacks it crosses unless `silent`.
  virtual void Render(int loop, double pos, bool silent) = 0;
  /// See TweenHandle::SetRelative; only value tweens support it.
  virtual void MakeRelative() {}
  /// See TweenHandle::SetEase.
  virtual void SetEase(Ease) {}

  /// Moves the clock to `time` (forwards or backwards): starts the node when it passes the delay
  /// and shows the matching pass. Returns true when this call brought the node to its end.
  bool SeekClock(double time, bool silent);
  /// Back to before its first pass: clock 0, start values shown (start values stay captured).
  void Rewind();
  /// True when this node or a sequence above it was killed or must complete: stop at once.
  bool ShouldHalt() const;
  /// Top level only: one tween step of `deltaTime` seconds, with completion and binding handled.
  void Step(double deltaTime);
  /// See TweenHandle::Complete (top-level nodes).
  void Complete();
  /// See TweenHandle::Kill (top-level nodes).
  void Kill();
  /// Runs the completion callback unless the bound object is gone.
  void FireComplete();

  /// Delay + pass x loops; negative when infinite.
  double TotalDuration() const;
  /// Whether the node loops for ever.
  bool IsInfinite() const { return Loops < 0; }
  /// Whether the bound object (if any) has been really destroyed.
  bool BoundObjectGone() const { return Bound && !Bound->alive; }
  /// Whether this node, or the sequence holding it, has been killed or has finished.
  bool IsActive() const;

  /// Seconds since the first step, delay included.
  double Clock = 0;
  /// Seconds before the first pass.
  double Delay = 0;
  /// Number of passes; INFINITE_LOOPS for ever.
  int Loops = 1;
  /// How each new pass begins.
  LoopType Looping = LoopType::Restart;
  /// Run once at the end (see TweenHandle::OnComplete).
  std::function<void()> CompleteCallback;
  /// Life token of the bound object, or null.
  std::shared_ptr<LifeToken> Bound;
  /// Active, Finished or Killed; the runner drops nodes that are no longer Active.
  State CurrentState = State::Active;
  /// Whether OnStart has run.
  bool Started = false;
  /// Whether the clock stands at the end (the last pass fully shown).
  bool AtEnd = false;
  /// Set when Complete is asked for while the node is in the middle of its own step.
  bool CompleteRequested = false;
  /// True while the node is inside Step or Complete.
  bool Busy = false;
  /// True while Complete runs the rest of the timeline.
  bool Completing = false;
  /// The sequence that drives this node, if any.
  std::weak_ptr<TweenNode> Parent;
  /// Set once the node has been placed in a sequence.
  bool InSequence = false;

 protected:
  /// Pass index and position for a clock past the delay.
  void Locate(double sinceStart, int& loop, double& pos) const;
};

}  // namespace Engine
