#pragma once
#include "engine/core/Template.h"

namespace Scenes {

/// The player character: the starting character of a stage and every clone are instances of it.
class PlayerTemplate {
 public:
  /// One object with a sprite renderer, an animator (its controller comes from the current skin),
  /// PlayerController, PlayerMover, OwnerController and OwnerCloner (whose clones are instances of
  /// this same template), and a "WalkEffect" child with the dust puffs shown while it walks.
  static Engine::Template Create();
};

}  // namespace Scenes
