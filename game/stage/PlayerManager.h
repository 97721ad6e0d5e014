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
/// it the only owner and enters it in the grid.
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

 protected:
  void OnCreated() override;

 private:
  Player::Owner::OwnerManager* ownerManager = nullptr;
  Engine::Ref<Engine::SceneObject> player;
};

}  // namespace Game::Stage
