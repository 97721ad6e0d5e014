#pragma once
#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "game/input/Direction.h"
#include "game/stage/block/BlockController.h"

namespace Game::Player {

class PlayerMover;

/// A character as a block of the stage grid: always solid, moves sideways with every move and
/// falls. Also reports the end of the clear animation to the hub, once per stage: the first
/// character whose clear animation ends wins, the others find the report already made.
class PlayerController : public Stage::Block::BlockController,
                         public Engine::AnimationEventReceiver {
 public:
  /// Seconds of the pop-in and the shrink-away.
  static constexpr float SHOW_DURATION = 0.2f;
  /// World y a character drops to after falling out, before it is destroyed.
  static constexpr float FALL_OUT_Y = -6.0f;

  bool IsCollision() override { return true; }
  bool IsMovableX() override { return true; }
  bool IsMovableY() override { return true; }
  /// "clone" sound; scale pops to 1 in 0.2 s (out-back).
  void Show() override;
  /// Scale shrinks to 0 in 0.2 s.
  void Hide() override;
  void MoveX(Input::Direction direction) override;
  void MoveY(int count) override;
  /// Drops to world y -6 in 0.2 s, then destroys the character; when that leaves no character
  /// during a clear, reports the end of the clear animation in their place.
  void OnFalled() override;

  /// The clear check found the character on a goal.
  void OnGoal();
  /// Called by the clear animation's last clip event; reports OnCleared once.
  void OnEndClearAnim();
  /// Runs "OnEndClearAnim" for the animator's clip events.
  bool OnAnimationEvent(std::string_view name) override;

  PlayerMover* Mover() const { return mover; }

 protected:
  void OnCreated() override;

 private:
  /// Whether a character not on its way out is still in the world.
  static bool AnyCharacterLeft();

  PlayerMover* mover = nullptr;
  /// Whether the end of a clear animation has been reported since the last character was made:
  /// the first character to end its clear animation reports, the others do not.
  static inline bool isCleared = false;
};

}  // namespace Game::Player
