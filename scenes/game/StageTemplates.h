#pragma once
#include <vector>

#include "engine/core/Template.h"

namespace Engine {
struct Sprite;
}

namespace Scenes {

/// The object templates of a stage's cells: the wall block and the goal marker.
class StageTemplates {
 public:
  /// Draw order in the world: shadows behind walls, goals over walls, characters on top.
  static constexpr int SHADOW_SORT = -1;
  static constexpr int WALL_SORT = 0;
  static constexpr int GOAL_SORT = 5;
  static constexpr int GOAL_TEXT_SORT = 20;
  static constexpr int PLAYER_SORT = 10;

  /// A wall: a sprite renderer (the inner wall tile; the builder gives walls with nothing above
  /// them a top tile) with a WallBlockController and four shadow children, "BottomShadow",
  /// "RightShadow", "BothShadow" and "LineShadow".
  static Engine::Template Wall();
  /// A goal: a GoalController with a twinkling "GoalSprite" child and a "GoalText" child whose
  /// animation pops the caption in while a character stands on the goal.
  static Engine::Template Goal();
  /// The tops a wall with no wall above it chooses from.
  static std::vector<const Engine::Sprite*> WallTopSprites();
};

}  // namespace Scenes
