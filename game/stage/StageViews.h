#pragma once
#include <cstdint>
#include <memory>

#include "engine/rx/Observable.h"

namespace Game::Stage {

/// What the game screen shows of the stage in play and keeps from one stage to the next: the
/// clones left, the actions taken, whether the stage is stuck. Class-wide because the HUD, built
/// before the stage manager and its session, subscribes at its creation.
struct StageViews {
  static StageViews& I();
  /// Fresh observables without subscribers.
  static void ResetForTests();

  /// Clones still allowed, as shown to the player; 0 after a clear.
  std::unique_ptr<Engine::Observable<std::int32_t>> LeftCloneNum =
      std::make_unique<Engine::Observable<std::int32_t>>(0);
  /// The actions taken in this attempt, as the HUD shows them.
  std::unique_ptr<Engine::Observable<std::int32_t>> Moves =
      std::make_unique<Engine::Observable<std::int32_t>>(0);
  /// Whether an undo has anything to take back (this attempt's actions, or a retry).
  std::unique_ptr<Engine::Observable<bool>> CanUndo =
      std::make_unique<Engine::Observable<bool>>(false);
  /// The stage's par for the moves caption: -1 for a stage without one, and until the search
  /// has told it.
  std::unique_ptr<Engine::Observable<std::int32_t>> Par =
      std::make_unique<Engine::Observable<std::int32_t>>(-1);
  /// True while the board at rest can no longer be cleared by any presses.
  std::unique_ptr<Engine::Observable<bool>> IsDeadEnd =
      std::make_unique<Engine::Observable<bool>>(false);
};

}  // namespace Game::Stage
