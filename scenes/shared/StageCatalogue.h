#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/stage/StageDataHolder.h"

namespace Scenes {

struct GameSceneOptions;

/// The stage catalogue the game screen plays, loaded once per choice of files and kept for the
/// process: the hub and the stage manager keep pointers to its records. The copies `--watch`
/// makes are freed once nothing can point into them, so reloads do not add up.
class StageCatalogue {
 public:
  /// The catalogue `options` choose (with the stage-file override applied), loading it on first
  /// use; once one is current, later calls return it whatever their options. Null, with `errors`
  /// filled (one "path:line: reason" each), when a file is broken or the stage file's id is
  /// neither a stage of the catalogue nor the one after its last: the game refuses to run on a
  /// half-loaded catalogue. The app calls it at start-up.
  static const Game::Stage::StageDataHolder* Get(const GameSceneOptions& options,
                                                 std::vector<std::string>* errors = nullptr);
  /// Installs `holder` as the catalogue (tests with inline stages); kept for the process.
  static const Game::Stage::StageDataHolder& Install(Game::Stage::StageDataHolder holder);
  /// Installs a copy of the current catalogue with stage `stageId` replaced by `data` (an
  /// author's edited stage file). The records of every catalogue given out by Get or Install,
  /// and of the one the stage in play was built from, stay valid; earlier copies made here are
  /// freed.
  static const Game::Stage::StageDataHolder& Replace(std::int32_t stageId,
                                                     const Game::Stage::StageData& data);
  /// A copy of the current catalogue with `data` added after its last stage, for the game screen
  /// to play a stage from outside it; kept for the process, and not made current.
  static const Game::Stage::StageDataHolder& WithStage(const Game::Stage::StageData& data);
  /// How many catalogues are held.
  static std::size_t HeldCount();
  /// Forgets which catalogue is current; the records loaded so far stay valid.
  static void ResetForTests();
};

}  // namespace Scenes
