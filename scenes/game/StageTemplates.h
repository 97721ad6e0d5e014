#pragma once
#include <array>
#include <map>
#include <vector>

#include "engine/core/Template.h"
#include "game/rules/CellKind.h"

namespace Engine {
struct Sprite;
}

namespace Scenes {

/// The object templates of a stage's cells: the grounds, the goal marker.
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
  /// A one-way cell: its arrow sprite on a WallBlockController without shadows, so it rises into
  /// view and sinks away with the walls. The clone gate is drawn the same way, with its lattice.
  static Engine::Template OneWay(const char* sprite);
  /// A crumbling floor: its sprite on a CrumbleBlockController, which throws "crumble_fragment"s
  /// when it gives way.
  static Engine::Template Crumble();
  /// The presenter of every kind of ground that is drawn (the empty one is not): a new kind of
  /// cell is one line here.
  static std::map<Game::Rules::CellKind, Engine::Template> Terrain();
  /// The haze behind goals stacked in a column: its top, middle and bottom pieces.
  static std::array<const Engine::Sprite*, 3> GoalColumnSprites();
  /// The tops a wall with no wall above it chooses from.
  static std::vector<const Engine::Sprite*> WallTopSprites();
};

}  // namespace Scenes
