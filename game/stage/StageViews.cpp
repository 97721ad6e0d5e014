/*
 * Holds the one shared StageViews, built on first use; a reset replaces every observable, so
 * earlier subscriptions stay with the old ones.
 */
#include "game/stage/StageViews.h"

namespace Game::Stage {

StageViews& StageViews::I() {
  static StageViews views;
  return views;
}

void StageViews::ResetForTests() {
  I() = StageViews{};
}

}  // namespace Game::Stage
