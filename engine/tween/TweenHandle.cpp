/*
 * Forwards each call to the node behind a weak pointer, and does nothing or returns a neutral
 * value when that node is gone. The locked pointer also keeps the node alive until the call
 * returns, even if a callback makes the runner let go of it.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/tween/internal/TweenNode.h"

namespace Engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto n = node.lock()) n->SetEase(ease);
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto n = node.lock()) {
    assert(!n->InSequence && !n->Started && "set the delay before the tween is placed or started");
    n->Delay = std::max(0.0f, seconds);
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (auto n = node.lock()) {
    assert(!n->InSequence && !n->Started && "set loops before the tween is placed or started");
    // Any negative count means endless and 0 is raised to 1: -3 gives INFINITE_LOOPS, 0 gives one
    // pass, 4 gives four.
    n->Loops = count < 0 ? INFINITE_LOOPS : std::max(1, count);
    n->Looping = type;
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (auto n = node.lock()) n->CompleteCallback = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::BindTo(const SceneObject& object) const {
  // Stores the object's life token, not the object, so the check for a destroyed object never
  // touches freed memory. A later call replaces the earlier binding.
  if (auto n = node.lock()) n->Bound = object.Token();
  return *this;
}

TweenHandle TweenHandle::SetRelative() const {
  if (auto n = node.lock()) n->MakeRelative();
  return *this;
}

void TweenHandle::Complete() const {
  if (auto n = node.lock()) n->Complete();
}

void TweenHandle::Kill() const {
  if (auto n = node.lock()) n->Kill();
}

bool TweenHandle::IsActive() const {
  const auto n = node.lock();
  return n && n->IsActive();
}

bool TweenHandle::IsPlaying() const {
  const auto n = node.lock();
  return n && n->IsActive() && n->Started;
}

float TweenHandle::TotalDuration() const {
  const auto n = node.lock();
  return n ? static_cast<float>(n->TotalDuration()) : 0.0f;
}

}  // namespace Engine
