#include "engine/tween/TweenRunner.h"

#include <cassert>

namespace Engine {

namespace {
TweenRunner* current = nullptr;
}

TweenRunner::TweenRunner() { current = this; }
TweenRunner::~TweenRunner() {
  if (current == this) current = nullptr;
}
TweenRunner& TweenRunner::Current() {
  assert(current);
  return *current;
}
void TweenRunner::Step(float deltaTime) { (void)deltaTime; }

}  // namespace Engine
