#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Game::Stage::Block {

/// The goal marker of a goal cell. Not a block: goals are not in the grid and characters pass
/// through them. The clear test tells it when a character stands on it (OnEnter) or not (OnExit);
/// while one does, its text object is shown with its animation restarted.
class GoalController : public Engine::Component {
 public:
  /// Template data: the animation of the goal's text object (a separate object of the goal).
  Engine::Animator* textAnimator = nullptr;
  /// The haze that joins goals stacked in a column into one tall goal; set by the stage builder
  /// on each of them (null for a goal on its own). It fades in and out with the goal.
  Engine::SpriteRenderer* column = nullptr;

  /// How far above its resting place the goal sprite waits before it is shown.
  static constexpr float MOVE_DIST = 2.0f;
  /// The name of the child that carries the goal's sprite.
  static constexpr const char* SPRITE_CHILD_NAME = "GoalSprite";

  /// Whether the "goal" sound has played since the last move began; shared by every goal.
  static inline bool IsGoalSoundDone = false;

  /// Drops the goal sprite into place while fading in, then rocks it to rest (0.65 s).
  void Show();
  /// Fades out and sinks 4 units (0.4 s, out-back).
  void Hide();
  /// A character stands on the goal: the "goal" sound (once per move) and the text animation.
  void OnEnter();
  /// The goal is empty: hides the text object if it was shown.
  void OnExit();

  bool IsEnter() const { return isEnter; }
  Engine::Transform* SpriteTransform() const { return spriteTransform; }
  Engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer; }

 protected:
  void OnCreated() override;

 private:
  void SetTextActive(bool active);

  Engine::Transform* spriteTransform = nullptr;
  Engine::SpriteRenderer* spriteRenderer = nullptr;
  bool isEnter = false;
  float posY = 0.0f;
};

}  // namespace Game::Stage::Block
