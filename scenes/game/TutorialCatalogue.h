#pragma once
#include <vector>

#include "game/stage/tutorial/TutorialData.h"
#include "game/stage/tutorial/TutorialFileLoader.h"

namespace Game::Stage {
struct StageDataHolder;
}
namespace Game::Stage::Tutorial {
class TutorialManager;
}

namespace Scenes {

struct GameSceneOptions;

/// The stage tutorials of the game screen: the authored boards of assets/tutorials/tutorials.toml
/// turned into templates placed on their stages, and the manager that shows them.
class TutorialCatalogue {
 public:
  /// Boards hang in the sky behind the walls and the characters.
  static constexpr int BOARD_SORT = -10;
  /// How far a board's trigger stays inside its block of cells on each side, in cells, so that a
  /// character in a neighbouring cell, or a neighbouring board, never touches it.
  static constexpr float TOUCH_INSET = 0.05f;
  static constexpr const char* BACK_PICTURE = "tutorial_board_back";
  /// Half a board's picture, world units (40 x 28 pixels, 16 to a cell).
  static constexpr float BOARD_HALF_WIDTH = 1.25f;
  static constexpr float BOARD_HALF_HEIGHT = 0.875f;

  /// Builds the "TutorialManager" root object of the scene being built, with the tutorials of
  /// the assets folder of `options` on the stages of `holder` (none without a catalogue, or when
  /// `options` replace the built-in stages). A broken tutorial file is logged and shows no
  /// tutorial at all. Returns the manager.
  static Game::Stage::Tutorial::TutorialManager& Build(const Game::Stage::StageDataHolder* holder,
                                                       const GameSceneOptions& options);

  /// The tutorials of `records` placed on the stages of `holder`; records of stage ids that the
  /// catalogue does not hold are left out.
  static std::vector<Game::Stage::Tutorial::TutorialData> Tutorials(
      const std::vector<Game::Stage::Tutorial::TutorialRecord>& records,
      const Game::Stage::StageDataHolder& holder);
};

}  // namespace Scenes
