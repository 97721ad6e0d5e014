/*
 * Lays out a search graph by hand and measures it, with more shortest solutions than 64 bits can
 * count. Drawn keeps the nodes and each node's links apart, and Done joins them into the flat form
 * that GraphMeasures::Of takes. A parent has to be added before its children, because their depth
 * comes from it.
 */
#include "game/rules/GraphMeasures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Game::Rules {
namespace {

using Graph = BoardSearch::Graph;

// A graph laid out by hand, breadth first: each node's presses as (press, node) pairs.
struct Drawn {
  std::vector<Graph::Node> Nodes;
  std::vector<std::vector<Graph::Link>> Out;

  std::uint32_t Add(std::uint32_t parent, Action via, bool cleared = false) {
    Graph::Node node;
    // The first node has no parent to read, so its depth is 0 whatever index is passed.
    node.Depth = Nodes.empty() ? 0 : Nodes[parent].Depth + 1;
    node.Parent = parent;
    node.Via = via;
    node.Cleared = cleared;
    Nodes.push_back(node);
    Out.emplace_back();
    return static_cast<std::uint32_t>(Nodes.size() - 1);
  }
  void Link(std::uint32_t from, Action via, std::uint32_t to) { Out[from].push_back({via, to}); }
  Graph Done() const {
    Graph graph;
    graph.Nodes = Nodes;
    for (std::size_t n = 0; n < Nodes.size(); ++n) {
      // Taken before this node's links are appended, so it is the index of the first of them.
      graph.Nodes[n].FirstLink = static_cast<std::uint32_t>(graph.Links.size());
      graph.Nodes[n].LinkCount = static_cast<std::uint8_t>(Out[n].size());
      graph.Links.insert(graph.Links.end(), Out[n].begin(), Out[n].end());
    }
    return graph;
  }
};

TEST(GraphMeasuresTest, ShortestWaysPastWhatACountHoldsStopAtTheLargest) {
  // 64 diamonds in a row double the ways 64 times; then two clears at par and a pit beside them.
  Drawn drawn;
  std::uint32_t at = drawn.Add(0, Action::Left);
  for (int diamond = 0; diamond < 64; ++diamond) {
    const std::uint32_t left = drawn.Add(at, Action::Left);
    const std::uint32_t right = drawn.Add(at, Action::Right);
    const std::uint32_t joined = drawn.Add(left, Action::Left);
    drawn.Link(at, Action::Left, left);
    drawn.Link(at, Action::Right, right);
    drawn.Link(left, Action::Left, joined);
    drawn.Link(right, Action::Left, joined);
    at = joined;
  }
  const std::uint32_t first = drawn.Add(at, Action::Clone, true);
  const std::uint32_t second = drawn.Add(at, Action::Switch, true);
  const std::uint32_t pit = drawn.Add(at, Action::Right);
  drawn.Link(at, Action::Clone, first);
  drawn.Link(at, Action::Switch, second);
  drawn.Link(at, Action::Right, pit);
  // The pit's one link leads back to itself, so no clear can be reached from it: it is the single
  // dead end.
  drawn.Link(pit, Action::Right, pit);
  const Graph graph = drawn.Done();

  const GraphMeasures measures = GraphMeasures::Of(graph);
  EXPECT_EQ(measures.Figures.States, graph.Nodes.size());
  EXPECT_EQ(measures.Figures.DeadEnds, 1u);
  EXPECT_FALSE(measures.CanClear[pit]);
  EXPECT_EQ(measures.Figures.Par, 129);
  // 64 diamonds give 2^64 ways to the last joined node and the two clears double that to 2^65, so
  // the count has to stay at the largest value instead of wrapping round.
  EXPECT_EQ(measures.Figures.ShortestSolutions, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(measures.FirstClear, first);
  EXPECT_EQ(measures.Figures.Solution, std::string(128, 'L') + "C");
  // The path lists nodes, not presses: 129 presses pass through 130 nodes, the start included.
  EXPECT_EQ(measures.SolutionPath(graph).size(), 130u);
}

}  // namespace
}  // namespace Game::Rules
