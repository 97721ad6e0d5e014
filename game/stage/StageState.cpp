/*
 * Holds one state, built on first use and reset in place.
 */
#include "game/stage/StageState.h"

namespace Game::Stage {

StageState& StageState::I() {
  static StageState state;
  return state;
}

void StageState::Reset() {
  I() = StageState{};
}

}  // namespace Game::Stage
