#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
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
/// walking effect, the clear animation, and the position tweens of moves and falls. The stage
/// manager turns every character to each move the board takes, also one held by a wall.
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

  /// Faces `direction` (the local x scale becomes its sign) and restarts the walk counter.
  void Face(Input::Direction direction);
  /// Clears IsGoal; slides the world x one unit in `direction` over MOVE_ANIM_DURATION.
  void MoveX(Input::Direction direction);
  /// Drops the world y by `count` units over GRAVITY_ANIM_DURATION, whatever the height.
  void MoveY(int count);
  /// Slides to world `position` over `seconds`, in place of any step, fall or slide under way.
  void MoveTo(Engine::Vector3 position, float seconds);
  /// Where the character comes to rest: the end of the slide or fall it was last sent on, else
  /// where it stands.
  Engine::Vector3 Destination() const;

  std::int32_t StopCount() const { return stopCount; }

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  /// The character as the grid knows it (its PlayerController).
  Stage::Block::BlockController* block = nullptr;
  Engine::Animator* animator = nullptr;
  std::int32_t stopCount = 0;
  /// The end of the last slide or fall begun; a clone is made with none, hanging where its
  /// parent holds it.
  std::optional<Engine::Vector3> destination;
  /// The step, the fall and the slide under way (a move cut short by an undo leaves its step
  /// running while its fall begins).
  Engine::TweenHandle step;
  Engine::TweenHandle fall;
  Engine::TweenHandle slide;
};

}  // namespace Game::Player
