/*
 * Animates a character's figure: tweens carry it over the grid, and a frame counter decides how
 * long it looks as if it walks. Face sets the counter to zero, and Update raises it each frame and
 * switches the animation and the effect together. MoveX and MoveY each tween one axis and record
 * the full resting point in a shared destination, while MoveTo cancels all position tweens and
 * sets its own.
 */
#include "game/player/PlayerMover.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/game_manager/GameParameter.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageManager.h"

namespace Game::Player {

namespace {

using GameManager::GameParameter;
using GameManager::GameStateHandler;

// What a stage initialization sets the walk counter to (the characters it reaches are the last
// attempt's, destroyed on the same event).
constexpr std::int32_t INITIAL_STOP_COUNT = 5;

}  // namespace

void PlayerMover::OnCreated() {
  block = Object().GetComponent<Stage::Block::BlockController>();
  animator = Object().GetComponent<Engine::Animator>();
  if (walkEffect) walkEffect->SetActive(false);
  GameStateHandler::OnInitializeEvent()
      .Subscribe([this](const Stage::StageData*) {
        stopCount = INITIAL_STOP_COUNT;
        IsGoal = false;
      })
      .AddTo(Object());
  GameStateHandler::OnClearEvent()
      .Subscribe([this](std::int32_t) {
        // The trigger starts the clear animation.
        if (animator) animator->SetTrigger(CLEAR_KEY);
      })
      .AddTo(Object());
}

void PlayerMover::Face(Input::Direction direction) {
  GetTransform().SetLocalScale({static_cast<float>(direction), 1.0f, 1.0f});
  stopCount = 0;
}

void PlayerMover::Update(float) {
  // Counted before the test: after Face sets 0, the next frame sees 1, so walking lasts for counts
  // 1 to 59 and stops at 60. Off the ground it stops at once, though the counter runs on.
  ++stopCount;
  const bool walking = Stage::StageManager::IsGround(block) && stopCount < WALK_FRAMES;
  if (animator) animator->SetBool(IS_MOVE_KEY, walking);
  if (walkEffect) walkEffect->SetActive(walking);
}

void PlayerMover::MoveX(Input::Direction direction) {
  IsGoal = false;
  Engine::Transform& transform = GetTransform();
  // Starting from the recorded destination keeps the y of a fall under way. A character at x 2 due
  // to land at y 1, sent by +1, gets the resting point (3, 1), although this tween moves x alone.
  Engine::Vector3 end = Destination();
  end.x = transform.Position().x + static_cast<float>(direction);
  destination = end;
  step = Engine::Tweens::MoveX(transform, end.x, GameParameter::MOVE_ANIM_DURATION);
}

void PlayerMover::MoveY(int count) {
  Engine::Transform& transform = GetTransform();
  Engine::Vector3 end = Destination();
  // World y grows upwards, so a fall subtracts: from y 3 with a count of 2 the character lands at
  // y 1. The x stays the end of any step still running.
  end.y = transform.Position().y - static_cast<float>(count);
  destination = end;
  fall = Engine::Tweens::MoveY(transform, end.y, GameParameter::GRAVITY_ANIM_DURATION);
}

void PlayerMover::MoveTo(Engine::Vector3 position, float seconds) {
  // A tween left running would go on writing its axis and pull the character away from the new
  // target.
  step.Kill();
  fall.Kill();
  slide.Kill();
  destination = position;
  slide = Engine::Tweens::Move(GetTransform(), position, seconds);
}

Engine::Vector3 PlayerMover::Destination() const {
  return destination ? *destination : GetTransform().Position();
}

}  // namespace Game::Player
