#include "game/rules/GraphMeasures.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Game::Rules {

GraphMeasures GraphMeasures::Of(const BoardSearch::Graph& graph) {
  const auto& nodes = graph.Nodes;
  GraphMeasures measures;
  ClearFigures& figures = measures.Figures;
  figures.States = nodes.size();

  // Which situations can still reach a clear: walk the presses backwards from every clear.
  std::vector<std::vector<std::size_t>> from(nodes.size());
  for (std::size_t a = 0; a < nodes.size(); ++a)
    for (const auto& link : graph.Next(a)) from[link.To].push_back(a);
  measures.CanClear.assign(nodes.size(), false);
  std::vector<std::size_t> queue;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (!nodes[n].Cleared) continue;
    measures.CanClear[n] = true;
    queue.push_back(n);
    if (figures.Par < 0 || nodes[n].Depth < figures.Par) {
      figures.Par = nodes[n].Depth;
      measures.FirstClear = n;
    }
  }
  for (std::size_t next = 0; next < queue.size(); ++next)
    for (const std::size_t a : from[queue[next]])
      if (!measures.CanClear[a]) {
        measures.CanClear[a] = true;
        queue.push_back(a);
      }
  figures.DeadEnds = static_cast<std::size_t>(
      std::count(measures.CanClear.begin(), measures.CanClear.end(), false));

  // Shortest ways: every press that goes one level deeper carries the ways of its source. The
  // nodes are in breadth-first order, so each source is complete before it hands them on.
  // A stage wide open enough has more ways than a count holds: they stop at the largest.
  const auto add = [](std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    return a > MAX - b ? MAX : a + b;
  };
  std::vector<std::uint64_t> ways(nodes.size(), 0);
  if (!nodes.empty()) ways[0] = 1;
  for (std::size_t a = 0; a < nodes.size(); ++a)
    for (const auto& link : graph.Next(a))
      if (nodes[link.To].Depth == nodes[a].Depth + 1) ways[link.To] = add(ways[link.To], ways[a]);
  for (std::size_t n = 0; n < nodes.size(); ++n)
    if (nodes[n].Cleared && nodes[n].Depth == figures.Par)
      figures.ShortestSolutions = add(figures.ShortestSolutions, ways[n]);

  const std::vector<std::size_t> path = measures.SolutionPath(graph);
  for (std::size_t i = 1; i < path.size(); ++i)
    figures.Solution.push_back(static_cast<char>(nodes[path[i]].Via));
  return measures;
}

std::vector<std::size_t> GraphMeasures::SolutionPath(const BoardSearch::Graph& graph) const {
  std::vector<std::size_t> path;
  if (Figures.Par < 0) return path;
  for (std::size_t n = FirstClear; n != 0; n = graph.Nodes[n].Parent) path.push_back(n);
  path.push_back(0);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace Game::Rules
