/*
 * Builds a timeline by moving tweens out of the current TweenRunner and into a SequenceNode, which
 * the runner then steps as one tween. Adopt does the hand-over, the node keeps each item with its
 * start time, and the calls return the same handle so that they chain. Tweens and callbacks have
 * to be added before the first step, because the node refuses new elements after that. On an empty
 * or expired handle the building calls change nothing and Duration gives 0.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cassert>

#include "engine/tween/TweenRunner.h"
#include "engine/tween/internal/SequenceNode.h"

namespace Engine {

namespace {

// The cast is unchecked; it holds because a non-empty Sequence can only wrap a node made by
// Create.
std::shared_ptr<SequenceNode> AsSequence(const std::shared_ptr<TweenNode>& node) {
  return std::static_pointer_cast<SequenceNode>(node);
}

// Takes `tween` away from the runner so that only `sequence` drives it from now on.
std::shared_ptr<TweenNode> Adopt(const std::shared_ptr<TweenNode>& sequence,
                                 const TweenHandle& tween) {
  auto child = tween.Node();
  assert(child && "only a live tween can be placed in a sequence");
  if (!child || child->CurrentState != TweenNode::State::Active) return nullptr;
  assert(child != sequence && !child->InSequence && child->Clock == 0 && !child->Started &&
         "a tween can be placed once, before its first step");
  // Detach hands over ownership. The link back to the parent is weak, so sequence and child do not
  // keep each other alive.
  auto owned = TweenRunner::Current().Detach(*child);
  owned->InSequence = true;
  owned->Parent = sequence;
  return owned;
}

}  // namespace

Sequence Sequence::Create() {
  auto node = std::make_shared<SequenceNode>();
  // Taken before the move, which leaves `node` empty.
  std::weak_ptr<TweenNode> weak = node;
  TweenRunner::Current().Add(std::move(node));
  return Sequence(std::move(weak));
}

Sequence Sequence::Append(const TweenHandle& tween) const {
  if (auto n = Node()) {
    if (auto child = Adopt(n, tween)) {
      auto s = AsSequence(n);
      // The pass length includes intervals too: after a 0.5 s tween and AppendInterval(0.25f) the
      // next tween starts at 0.75.
      s->AddChild(s->PassDuration(), std::move(child));
    }
  }
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
  if (auto n = Node()) {
    if (auto child = Adopt(n, tween)) {
      auto s = AsSequence(n);
      // Only adding a tween moves this start: with a 1 s and then a 2 s tween appended, a joined
      // one starts at 1, even if an interval follows them.
      s->AddChild(s->LastChildStart(), std::move(child));
    }
  }
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
  if (auto n = Node()) {
    if (auto child = Adopt(n, tween)) {
      AsSequence(n)->AddChild(std::max(0.0f, atSeconds), std::move(child));
    }
  }
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (auto n = Node()) {
    auto s = AsSequence(n);
    s->ExtendTo(s->PassDuration() + std::max(0.0f, seconds));
  }
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  if (auto n = Node()) {
    auto s = AsSequence(n);
    s->AddCallback(s->PassDuration(), std::move(callback));
  }
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  if (auto n = Node()) AsSequence(n)->AddCallback(std::max(0.0f, atSeconds), std::move(callback));
  return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
  TweenHandle::SetDelay(seconds);
  return *this;
}

Sequence Sequence::SetLoops(int count, LoopType type) const {
  TweenHandle::SetLoops(count, type);
  return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
  TweenHandle::OnComplete(std::move(callback));
  return *this;
}

Sequence Sequence::BindTo(const SceneObject& object) const {
  TweenHandle::BindTo(object);
  return *this;
}

float Sequence::Duration() const {
  const auto n = Node();
  return n ? static_cast<float>(n->PassDuration()) : 0.0f;
}

}  // namespace Engine
