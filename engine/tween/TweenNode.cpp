/*
 * Keeps the clock and life cycle shared by single tweens and sequences. Step moves a top-level
 * node, while a sequence calls SeekClock on its children directly; both turn clock time into a
 * loop and position for Render. Callbacks can kill or complete a node in the middle of its step,
 * so Busy postpones completion and the state is checked again after each seek.
 */
#include "engine/tween/internal/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Frame steps summed in floats land a hair short of a duration such as 0.2; a tween must not
// slip a whole frame for that.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

// The delay counts once: 0.5 s of delay and three 2 s passes give 6.5.
double TweenNode::TotalDuration() const {
  if (IsInfinite()) return -1.0;
  return Delay + PassDuration() * Loops;
}

bool TweenNode::IsActive() const {
  if (InSequence) {
    const auto sequence = Parent.lock();
    return sequence && sequence->IsActive();
  }
  return CurrentState == State::Active;
}

// Asks up the chain of parents, so killing an outer sequence also stops the nested ones in
// mid-run.
bool TweenNode::ShouldHalt() const {
  if (CurrentState != State::Active || CompleteRequested) return true;
  const auto sequence = Parent.lock();
  return sequence && sequence->ShouldHalt();
}

void TweenNode::Locate(double sinceStart, int& loop, double& pos) const {
  const double pass = PassDuration();
  if (pass <= TIME_EPSILON) {
    loop = 0;
    pos = pass;
    return;
  }
  // With 0.2 s passes, 0.3999999 counts as the start of pass 2; the remainder is then slightly
  // negative and the clamp makes it 0.
  loop = static_cast<int>(std::floor((sinceStart + TIME_EPSILON) / pass));
  pos = std::clamp(sinceStart - loop * pass, 0.0, pass);
}

bool TweenNode::SeekClock(double time, bool silent) {
  Clock = std::max(0.0, time);
  if (!Started) {
    if (Clock < Delay - TIME_EPSILON) return false;
    Started = true;
    OnStart();
    if (ShouldHalt()) return false;
  }
  const double sinceStart = std::max(0.0, Clock - Delay);
  if (!IsInfinite() && sinceStart >= PassDuration() * Loops - TIME_EPSILON) {
    Render(Loops - 1, PassDuration(), silent);
    // True only on arrival, so seeking again at the end does not report completion twice.
    const bool reached = !AtEnd;
    AtEnd = true;
    return reached;
  }
  AtEnd = false;
  int loop = 0;
  double pos = 0;
  Locate(sinceStart, loop, pos);
  Render(loop, pos, silent);
  return false;
}

void TweenNode::Rewind() {
  Clock = 0;
  AtEnd = false;
  if (Started) RenderStart();
}

void TweenNode::Step(double deltaTime) {
  if (CurrentState != State::Active) return;
  if (BoundObjectGone()) {
    Kill();
    return;
  }
  Busy = true;
  const bool reached = SeekClock(Clock + deltaTime, false);
  Busy = false;
  if (CurrentState != State::Active) return;
  if (CompleteRequested) {
    Complete();
    return;
  }
  if (reached) {
    // Set before the callback runs, so that a Complete or Kill made from it finds the tween
    // already over.
    CurrentState = State::Finished;
    FireComplete();
  }
}

void TweenNode::Complete() {
  if (InSequence || CurrentState != State::Active) return;
  if (BoundObjectGone()) {
    Kill();
    return;
  }
  if (Busy) {
    // Asked from a callback of its own step: finish once that callback returns.
    if (!Completing) CompleteRequested = true;
    return;
  }
  CompleteRequested = false;
  if (IsInfinite()) {
    // Stop at the end of a forward pass: the end value, not wherever a yoyo happens to be.
    int loop = 0;
    double pos = 0;
    if (Started) Locate(std::max(0.0, Clock - Delay), loop, pos);
    // Loops is a count and `loop` an index: a yoyo in backward pass 3 gets 5 loops and ends on
    // forward pass 4.
    Loops = (Looping == LoopType::Yoyo && loop % 2 == 1) ? loop + 2 : loop + 1;
  }
  Busy = true;
  // While this is set, a nested Complete is ignored; recording it would make ShouldHalt cut this
  // final run short.
  Completing = true;
  SeekClock(TotalDuration(), false);
  Busy = false;
  Completing = false;
  if (CurrentState != State::Active) return;
  CurrentState = State::Finished;
  FireComplete();
}

void TweenNode::Kill() {
  if (InSequence) return;
  if (CurrentState == State::Active) CurrentState = State::Killed;
}

void TweenNode::FireComplete() {
  if (!CompleteCallback || BoundObjectGone()) return;
  // Runs a copy, because the callback may call OnComplete on its own handle and replace the stored
  // function while it is executing.
  const auto callback = CompleteCallback;
  callback();
}

}  // namespace Engine
