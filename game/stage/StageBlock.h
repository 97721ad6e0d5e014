#pragma once
#include <cstdint>

namespace Game::Stage {

/// What one cell of a stage definition holds. Characters and goals are not cells' contents: the
/// start and the goals are listed by index in the stage record.
enum class StageBlock : std::int32_t {
  None = 0,
  Wall = 1,
};

}  // namespace Game::Stage
