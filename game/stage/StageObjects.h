#pragma once
#include <array>
#include <map>
#include <vector>

#include "engine/core/Template.h"
#include "game/rules/CellKind.h"

namespace Engine {
class SceneObject;
struct Sprite;
class Transform;
}  // namespace Engine
namespace Game::Input {
class InputListener;
}
namespace Game::Player::Owner {
class OwnerManager;
}

namespace Game::Stage {

struct StageDataHolder;
class StageManager;

/// The game screen's stage objects: the session's holder, the stage manager, its builder, the
/// player factory, the owner model and the board's presenter on one object, where each finds its
/// partners.
class StageObjects {
 public:
  /// What the stage objects are built from.
  struct Parts {
    const StageDataHolder* holder = nullptr;
    Input::InputListener* inputListener = nullptr;
    /// The parent of every ground and goal.
    Engine::Transform* stageParent = nullptr;
    /// The presenter of each kind of ground that is drawn.
    std::map<Rules::CellKind, Engine::Template> terrainTemplates;
    Engine::Template goalTemplate;
    std::vector<const Engine::Sprite*> wallBlockSprites;
    /// The haze behind goals stacked in a column (top, middle, bottom) and its draw order.
    std::array<const Engine::Sprite*, 3> goalColumnSprites{};
    int goalColumnSort = 0;
    Engine::Template playerTemplate;
  };
  /// The two the rest of the screen talks to.
  struct Built {
    StageManager& stageManager;
    Player::Owner::OwnerManager& ownerManager;
  };

  /// Adds the components to `object` and wires them to each other and to `parts`.
  static Built Build(Engine::SceneObject& object, Parts parts);
};

}  // namespace Game::Stage
