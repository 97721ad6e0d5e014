#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Thanks::UI {

/// The ending's cheer: the stacks of characters, one per skin, hop in turn, left to right and
/// round again, each hop a little arc off the ground.
class HopParade : public Engine::Component {
 public:
  /// Seconds of one hop, and the pause before the next stack hops.
  static constexpr float HOP_SECONDS = 0.45f;
  static constexpr float PAUSE_SECONDS = 0.15f;
  /// The hop's height in layout units.
  static constexpr float HOP_HEIGHT = 90.0f;

  /// Adds one stack (its characters bottom to top); stacks hop in the order added.
  void AddStack(std::vector<Engine::Ref<Engine::RectTransform>> characters);

  /// The stack hopping now, or -1 between hops.
  int Hopping() const;

 protected:
  void Update(float deltaTime) override;

 private:
  struct Stack {
    std::vector<Engine::Ref<Engine::RectTransform>> characters;
    std::vector<Engine::Vector2> rest;
  };
  void Place(Stack& stack, float lift);

  std::vector<Stack> stacks;
  float clock = 0.0f;
};

}  // namespace Thanks::UI
