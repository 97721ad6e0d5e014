#pragma once
#include <string>
#include <vector>

namespace Scenes {

/// What the script command `dump` writes for the game screen: one "grid <row>" line per grid row
/// from the top down to the stage's bottom row (stage columns only; '#' wall, '.' empty, 'O' the
/// current owner, 'c' any other character), then "owner <index> clones-left <n>" and
/// "state <GameState>". Before any stage has been built only the last two lines are written.
class GameSceneDump {
 public:
  static std::vector<std::string> Lines();
  /// The grid lines alone, without the "grid " prefix.
  static std::vector<std::string> GridRows();
};

}  // namespace Scenes
