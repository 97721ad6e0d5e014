#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Engine {
class SceneObject;
}

namespace Game::Player::Owner {

/// On every character: makes a new character above it.
class OwnerCloner : public Engine::Component {
 public:
  OwnerCloner() { SetWantsUpdate(false); }

  /// Scene data: a full player character (PlayerController, PlayerMover, OwnerController,
  /// OwnerCloner and an Animator on one object).
  Engine::Template playerTemplate;

  /// Detaches the characters hanging under this one (keeping their world positions), then makes
  /// a character `count` world units straight above this one, as its child, and returns it.
  Engine::SceneObject* Clone(int count);
};

}  // namespace Game::Player::Owner
