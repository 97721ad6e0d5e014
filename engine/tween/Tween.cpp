/*
 * Forwards both kill calls to the current runner, which must exist.
 */
#include "engine/tween/Tween.h"

namespace Engine {

void Tween::KillTweensOf(const SceneObject& object) {
  TweenRunner::Current().KillTweensOf(object);
}

void Tween::KillAll() {
  TweenRunner::Current().KillAll();
}

}  // namespace Engine
