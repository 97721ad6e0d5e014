#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/stage/StageData.h"

namespace Engine {
class SceneObject;
}
namespace Game::Player::Owner {
class OwnerManager;
}
namespace Game::Stage::Block {
class BlockController;
}

namespace Game::Stage {

/// The player factory: makes the stage's starting character on its start cell, shows it, makes
/// it the only owner and enters it in the grid. The starting character wears a small mark of its
/// own over whatever skin it has ("start_mark"), so that it is told from its clones once the
/// owner role has passed on (a clone gate lets only clones through).
class PlayerManager : public Engine::Component {
 public:
  /// Scene data: a full player character, and who enters the new character into the grid at its
  /// start cell's origin index (the stage manager).
  Engine::Template playerTemplate;
  std::function<void(Block::BlockController*, int)> enterGrid;

  /// Destroys the character made last (if it still exists) and makes a new one for `stageData`.
  Engine::SceneObject& CreatePlayer(const StageData& stageData);

  Engine::SceneObject* Player() const { return player.Get(); }

  /// A character at world `position`, at scale 0, on no list: undo brings a lost one back with
  /// it and decides its role itself.
  Engine::SceneObject& CreateCharacter(Engine::Vector3 position);
  /// Gives `character` the starting character's mark (undo calls it on a start it brings back).
  static void MarkStart(Engine::SceneObject& character);

  /// Where the mark sits on the character, in cells from its centre, and its draw order over it.
  static constexpr float MARK_X = 0.26f;
  static constexpr float MARK_Y = -0.2f;
  static constexpr int MARK_SORT_ABOVE = 1;

 protected:
  void OnCreated() override;

 private:
  Player::Owner::OwnerManager* ownerManager = nullptr;
  Engine::Ref<Engine::SceneObject> player;
};

}  // namespace Game::Stage
