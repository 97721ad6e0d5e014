/*
 * Works out the share of dead ends, 0 without states.
 */
#include "game/rules/ClearFigures.h"

namespace Game::Rules {

double ClearFigures::DeadEndShare() const {
  return States == 0 ? 0.0 : static_cast<double>(DeadEnds) / static_cast<double>(States);
}

}  // namespace Game::Rules
