#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/Direction.h"

namespace Engine {
class Animator;
class SceneObject;
}  // namespace Engine

namespace Game::Stage::Block {
class BlockController;
}

namespace Game::Player {

/// The figure of a character: facing (the sign of the x scale), the walk animation with its
/// walking effect, the clear animation, and the position tweens of moves and falls.
/// Every character turns to every move request the pad raises, even one the owner model drops.
class PlayerMover : public Engine::Component {
 public:
  static constexpr const char* IS_MOVE_KEY = "isMove";
  static constexpr const char* CLEAR_KEY = "clear";
  /// A character on a wall walks while fewer frames than this have passed since a move request.
  static constexpr std::int32_t WALK_FRAMES = 60;

  /// Scene data: shown while the character walks.
  Engine::Ref<Engine::SceneObject> walkEffect;
  /// Set while the character stands on a goal at a clear check; nothing depends on it.
  bool IsGoal = false;

  /// Clears IsGoal; slides the world x one unit in `direction` over MOVE_ANIM_DURATION.
  void MoveX(Input::Direction direction);
  /// Drops the world y by `count` units over GRAVITY_ANIM_DURATION, whatever the height.
  void MoveY(int count);

  std::int32_t StopCount() const { return stopCount; }

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  /// The character as the grid knows it (its PlayerController).
  Stage::Block::BlockController* block = nullptr;
  Engine::Animator* animator = nullptr;
  std::int32_t stopCount = 0;
};

}  // namespace Game::Player
