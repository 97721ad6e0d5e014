#pragma once
#include <cstdint>

namespace Game::Rules {

/// What the ground of one cell is made of. The characters stand apart from it, so a cell can
/// hold a character and a kind of ground at once. A new kind is a new value here and a row in
/// CellKinds' table.
enum class CellKind : std::uint8_t {
  Empty = 0,
  Wall = 1,
  /// Entered only by a move to the left; characters fall through it.
  OneWayLeft = 2,
  /// Entered only by a move to the right; characters fall through it.
  OneWayRight = 3,
  /// Solid for everyone; gone for good once a character standing on it has stepped off it.
  Crumble = 4,
  /// A wall for the stage's own character, empty for its clones.
  CloneGate = 5,
};

}  // namespace Game::Rules
