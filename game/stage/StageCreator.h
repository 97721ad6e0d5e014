#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/time/TimerQueue.h"
#include "game/stage/StageData.h"

namespace Engine {
class SceneObject;
class Transform;
struct Sprite;
}  // namespace Engine

namespace Game::Stage::Block {
class BlockController;
class GoalController;
}  // namespace Game::Stage::Block

namespace Game::Stage {

class PlayerManager;

/// Turns a stage record into scene objects and brings them into view on a timeline: the walls
/// and other grounds column by column from the left (x * 0.02 + 0.1 s), all goals at Size.x * 0.02
/// + 0.5 s, the player 0.3 s after the goals, and play 0.2 s after the player.
class StageCreator : public Engine::Component {
 public:
  /// What the stage manager builds its grid from: one entry per stage cell in origin-index
  /// order (the ground's object, or null for an empty cell), and the goal markers by origin
  /// index.
  struct Result {
    std::vector<Engine::Ref<Block::BlockController>> Blocks;
    std::map<std::int32_t, Engine::Ref<Block::GoalController>> Goals;
  };

  /// Scene data. `stageParent` is the parent of every ground and goal; `terrainTemplates` the
  /// presenter of each kind of ground that is drawn (a kind without one is not drawn);
  /// `wallBlockSprites` are the tops a wall with no wall above it picks from at random (not
  /// owned: sprite library).
  PlayerManager* playerManager = nullptr;
  Engine::Transform* stageParent = nullptr;
  std::map<Rules::CellKind, Engine::Template> terrainTemplates;
  Engine::Template goalTemplate;
  std::vector<const Engine::Sprite*> wallBlockSprites;
  /// The haze behind goals stacked in a column: top, middle and bottom pieces (not owned), drawn
  /// at `goalColumnSort`.
  std::array<const Engine::Sprite*, 3> goalColumnSprites{};
  int goalColumnSort = 0;
  /// Multiplies the colour of every ground sprite built from then on (the world's look).
  Engine::Color terrainTint = Engine::Color::White();

  /// Seconds from the call until the walls of column 0 rise; each column 0.02 s later.
  static constexpr float WALL_DELAY = 0.1f;
  static constexpr float WALL_COLUMN_STEP = 0.02f;
  /// Seconds from the call until the goals appear, on top of Size.x * WALL_COLUMN_STEP.
  static constexpr float GOAL_DELAY = 0.5f;
  /// Seconds from the goals to the player, and from the player to play.
  static constexpr float PLAYER_DELAY = 0.3f;
  static constexpr float PLAY_DELAY = 0.2f;

  /// Clears the previous stage, creates the walls and goals of `data` and starts the timers of
  /// their appearance, of the player and of play. `data` must outlive the timers (the catalogue
  /// lives for the process).
  Result CreateStage(const StageData& data);

  /// The player character made for the current stage, or null.
  Engine::SceneObject* Player() const { return player.Get(); }

 protected:
  void OnCreated() override { SetWantsUpdate(false); }

 private:
  /// A wall with nothing above it gets a random top; its shadow falls towards open neighbours.
  void DressWall(const StageData& data, int idx, Engine::SceneObject& wall) const;

  Engine::Ref<Engine::SceneObject> player;
  // The player and play timers of the stage being built; a new build cancels them, so that a
  // load that comes before the old stage has finished appearing never gets the old stage's player.
  Engine::TimerHandle playerTimer;
  Engine::TimerHandle playTimer;
};

}  // namespace Game::Stage
