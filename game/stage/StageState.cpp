#include "game/stage/StageState.h"

#include "game/player/OwnerController.h"
#include "game/stage/blocks/BlockController.h"
#include "game/stage/blocks/GoalController.h"

namespace Game::Stage {

StageState& StageState::I() {
  static StageState state;
  return state;
}

void StageState::Reset() {
  I() = StageState{};
}

}  // namespace Game::Stage
