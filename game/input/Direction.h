#pragma once
#include <cstdint>

namespace Game::Input {

/// A horizontal step in grid columns, and the sign of a character's facing (its x scale).
/// The pad only ever asks for Left or Right.
enum class Direction : std::int32_t {
  Neutral = 0,
  Left = -1,
  Right = 1,
};

}  // namespace Game::Input
