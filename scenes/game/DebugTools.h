#pragma once

namespace Engine {
class World;
}
namespace Debugs {
class DebugManager;
}
namespace Debugs::UI {
class DebugStateController;
}

namespace Scenes {

/// The development aids of the game screen: the bracket keys that step through the stages, and
/// the debug panel (score field, clear and game-over buttons) on a canvas of its own above every
/// other. The panel starts hidden so the player never sees it; F3 shows and hides it.
class DebugTools {
 public:
  static constexpr int SORT_ORDER = 90;
  static constexpr const char* CLEAR_ACTION = "debug clear";
  static constexpr const char* GAME_OVER_ACTION = "debug game over";

  struct Built {
    Debugs::DebugManager* manager = nullptr;
    Debugs::UI::DebugStateController* panel = nullptr;
  };
  /// Creates the key handler and the panel as root objects of `world`'s scene being built.
  static Built Build(Engine::World& world);
};

}  // namespace Scenes
