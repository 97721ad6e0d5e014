#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Game::Rules {

/// What a stage author is told first about a stage, by the editor and by the stage tool alike:
/// how many situations it has, how many of them are lost ground, its par and its shortest
/// solutions. GraphMeasures works them out from an explored graph.
struct ClearFigures {
  /// Distinct situations reachable from the start, cleared ones included.
  std::size_t States = 0;
  /// Reachable situations, not cleared, from which no presses clear the stage.
  std::size_t DeadEnds = 0;
  /// Length of the shortest solution; -1 when the stage cannot be cleared.
  int Par = -1;
  /// Distinct press sequences of length Par that clear the stage.
  std::uint64_t ShortestSolutions = 0;
  /// A shortest solution as pad letters.
  std::string Solution;

  double DeadEndShare() const;
};

}  // namespace Game::Rules
