#pragma once
#include <cstddef>
#include <vector>

#include "game/rules/BoardSearch.h"
#include "game/rules/ClearFigures.h"

namespace Game::Rules {

/// What an explored graph tells about clearing its stage: which situations can still reach a
/// clear, and the figures that follow. The editor's figures and the stage tool's `analyse` both
/// read them from here, so the two always agree.
struct GraphMeasures {
  /// Solution is the search's own: the first shortest one found breadth first.
  ClearFigures Figures;
  /// Per node: some run of presses from it clears the stage (every clear included).
  std::vector<bool> CanClear;
  /// The node Figures.Solution ends on (0 when nothing clears).
  std::size_t FirstClear = 0;

  /// `graph`'s nodes are in breadth-first order, as BoardSearch::Explore leaves them.
  static GraphMeasures Of(const BoardSearch::Graph& graph);
  /// The nodes from the start to FirstClear, both included; empty when the stage has no clear.
  std::vector<std::size_t> SolutionPath(const BoardSearch::Graph& graph) const;
};

}  // namespace Game::Rules
