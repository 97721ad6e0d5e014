#pragma once
#include <vector>

#include <cstdint>
#include "engine/core/Math.h"

#include "engine/core/Template.h"

namespace Game::Stage::Tutorial {

/// One stage's tutorial: the stage that shows it and the template of its boards (and whatever
/// else it shows). The template places its objects itself; it is built at the scene's top level.
struct TutorialData {
  /// Stage ids start at 1.
  std::int32_t StageId = 0;
  Engine::Template TutorialTemplate;
  /// Where the boards' centres hang in the world.
  std::vector<Engine::Vector2> BoardCentres;
};

}  // namespace Game::Stage::Tutorial
