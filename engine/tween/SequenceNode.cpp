/*
 * Plays a list of child tweens and callbacks, sorted by start time, by moving a playhead over it.
 * Render turns a loop number and a position into forward and backward runs, finishing every pass
 * that a step crosses before it enters the next. The runs seek each child to its local time, and
 * the Fired and AtEnd flags keep an element from playing twice in a pass. A callback may kill or
 * complete the sequence, so forward runs ask ShouldHalt after each one.
 */
#include "engine/tween/internal/SequenceNode.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {
constexpr double TIME_EPSILON = 1e-6;
// A timeline position before every element: rewinding there re-arms callbacks at time 0 too.
constexpr double BEFORE_START = -1.0;
}  // namespace

void SequenceNode::Place(Element element) {
  assert(!Started && Clock == 0 && "a sequence cannot change once it has started");
  // Changing the list under a running timeline would pull it out from under the walk over it.
  if (Started || Clock > 0) return;
  // upper_bound puts a new element behind those with an equal start, which keeps simultaneous
  // elements in the order they were added.
  const auto at = std::upper_bound(elements.begin(), elements.end(), element.Start,
                                   [](double start, const Element& e) { return start < e.Start; });
  elements.insert(at, std::move(element));
}

void SequenceNode::AddChild(double start, std::shared_ptr<TweenNode> child) {
  assert(child && !child->IsInfinite() && "an endless tween cannot sit in a sequence");
  // The child's own delay and loops count: placed at 1 with a 0.5 s delay and two 2 s passes, it
  // ends at 5.5.
  const double end = start + child->TotalDuration();
  Place(Element{start, std::move(child), nullptr, false});
  lastChildStart = start;
  ExtendTo(end);
}

void SequenceNode::AddCallback(double start, std::function<void()> callback) {
  Place(Element{start, nullptr, std::move(callback), false});
  ExtendTo(start);
}

void SequenceNode::ExtendTo(double seconds) {
  duration = std::max(duration, seconds);
}

void SequenceNode::RunForward(double to, bool silent) {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    Element& e = elements[i];
    if (e.Start > to + TIME_EPSILON) break;
    if (e.Callback) {
      if (e.Fired) continue;
      e.Fired = true;
      if (silent) continue;
      const auto callback = e.Callback;
      callback();
      if (ShouldHalt()) break;
      continue;
    }
    TweenNode& child = *e.Child;
    if (child.AtEnd || child.BoundObjectGone()) continue;
    const bool reached = child.SeekClock(std::max(0.0, to - e.Start), silent);
    if (ShouldHalt()) break;
    if (reached && !silent) {
      child.FireComplete();
      if (ShouldHalt()) break;
    }
  }
  currentTime = to;
}

void SequenceNode::RunBackward(double to) {
  // Last to first, so that the earliest child writes last: if two children took x from 0 to 1 and
  // then to 2, a full rewind leaves 0, not 1.
  for (std::size_t i = elements.size(); i-- > 0;) {
    Element& e = elements[i];
    if (e.Callback) {
      // Callbacks after `to` are armed again; one at time 0 is re-armed only by a negative `to`.
      if (e.Start > to + TIME_EPSILON || to < 0) e.Fired = false;
      continue;
    }
    TweenNode& child = *e.Child;
    // It may have used up part of its delay, but has no captured start value to restore.
    if (!child.Started) {
      child.Clock = 0;
      continue;
    }
    if (child.BoundObjectGone()) continue;
    const double local = to - e.Start;
    if (local < 0) {
      child.Rewind();
    } else if (local < child.Clock) {
      child.SeekClock(local, true);
    }
  }
  currentTime = std::max(0.0, to);
}

void SequenceNode::RenderStart() {
  RunBackward(BEFORE_START);
  currentLoop = 0;
}

void SequenceNode::Render(int loop, double pos, bool silent) {
  const auto forward = [this](int l) { return Looping == LoopType::Restart || l % 2 == 0; };
  if (loop < currentLoop) RenderStart();
  // With 1 s Restart passes, a step from 0.8 in pass 0 to 0.3 in pass 2 runs to 1, rewinds, runs
  // to 1, rewinds, then runs to 0.3.
  while (currentLoop < loop) {
    if (forward(currentLoop)) {
      RunForward(duration, silent);
    } else {
      RunBackward(0);
    }
    // currentLoop stays on the unfinished pass, so a requested Complete picks up there.
    if (ShouldHalt()) return;
    ++currentLoop;
    if (Looping == LoopType::Restart) RunBackward(BEFORE_START);
  }
  if (forward(loop)) {
    if (pos < currentTime - TIME_EPSILON) RunBackward(pos);
    RunForward(pos, silent);
  } else {
    // A backward pass mirrors the position: 0.5 into a 2 s pass is 1.5 on the timeline.
    const double target = duration - pos;
    if (target > currentTime + TIME_EPSILON) RunForward(target, true);
    RunBackward(target);
  }
}

}  // namespace Engine
