#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/tween/internal/TweenNode.h"

namespace Engine {

TweenRunner::TweenRunner() = default;

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Current() {
  return CurrentInstance<TweenRunner>::Get();
}

bool TweenRunner::HasCurrent() {
  return CurrentInstance<TweenRunner>::Exists();
}

void TweenRunner::Step(float deltaTime) {
  // Only what existed when the step began: a tween made by a callback waits for the next step.
  const std::size_t count = nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto node = nodes[i];
    if (node) node->Step(deltaTime);
  }
  std::erase_if(nodes, [](const std::shared_ptr<TweenNode>& n) {
    return !n || n->CurrentState != TweenNode::State::Active;
  });
}

void TweenRunner::KillAll() {
  for (const auto& node : nodes)
    if (node) node->Kill();
}

void TweenRunner::KillTweensOf(const SceneObject& object) {
  for (const auto& node : nodes)
    if (node && node->Bound == object.Token()) node->Kill();
}

std::size_t TweenRunner::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(nodes.begin(), nodes.end(), [](const auto& n) {
    return n && n->CurrentState == TweenNode::State::Active;
  }));
}

void TweenRunner::Add(std::shared_ptr<TweenNode> node) {
  nodes.push_back(std::move(node));
}

std::shared_ptr<TweenNode> TweenRunner::Detach(const TweenNode& node) {
  for (auto& slot : nodes) {
    if (slot.get() == &node) {
      // Leave a hole rather than erase: a step may be walking this list by index right now.
      auto owned = std::move(slot);
      slot = nullptr;
      return owned;
    }
  }
  assert(false && "the tween does not belong to this runner");
  return nullptr;
}

}  // namespace Engine
