#include "tools/stages/StageAnalyser.h"

#include <limits>
#include <random>
#include <vector>

#include "game/rules/BoardSearch.h"

namespace StageTools {

using Game::Rules::Board;
using Game::Rules::BoardSearch;

double StageAnalyser::Report::DeadEndShare() const {
  return States == 0 ? 0.0 : static_cast<double>(DeadEnds) / static_cast<double>(States);
}

double StageAnalyser::Report::ClearRate() const {
  return Walks == 0 ? 0.0 : static_cast<double>(WalksCleared) / static_cast<double>(Walks);
}

StageAnalyser::Report StageAnalyser::Analyse(const Game::Stage::StageData& data,
                                             const Options& options) {
  BoardSearch::Options limits;
  limits.MaxStates = options.MaxStates;
  limits.MaxBytes = options.MaxBytes;
  const BoardSearch::Graph graph =
      BoardSearch::Explore(Board::Start(data, options.StageId), limits);
  const auto& nodes = graph.Nodes;
  Report report;
  report.States = nodes.size();
  report.GaveUp = graph.GaveUp;
  report.Stopped = graph.Stopped;

  // Which situations can still reach a clear: walk the presses backwards from every clear.
  std::vector<std::vector<std::size_t>> from(nodes.size());
  for (std::size_t a = 0; a < nodes.size(); ++a)
    for (const auto& link : graph.Next(a)) from[link.To].push_back(a);
  std::vector<bool> canClear(nodes.size(), false);
  std::vector<std::size_t> queue;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (!nodes[n].Cleared) continue;
    canClear[n] = true;
    queue.push_back(n);
    if (report.Par < 0 || nodes[n].Depth < report.Par) report.Par = nodes[n].Depth;
  }
  for (std::size_t next = 0; next < queue.size(); ++next)
    for (const std::size_t a : from[queue[next]])
      if (!canClear[a]) {
        canClear[a] = true;
        queue.push_back(a);
      }
  for (std::size_t n = 0; n < nodes.size(); ++n)
    if (!canClear[n]) ++report.DeadEnds;

  // Shortest ways: every press that goes one level deeper carries the ways of its source. The
  // nodes are in breadth-first order, so each source is complete before it hands them on.
  constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
  std::vector<std::uint64_t> ways(nodes.size(), 0);
  if (!nodes.empty()) ways[0] = 1;
  for (std::size_t a = 0; a < nodes.size(); ++a)
    for (const auto& link : graph.Next(a))
      if (nodes[link.To].Depth == nodes[a].Depth + 1)
        ways[link.To] = ways[link.To] > MAX - ways[a] ? MAX : ways[link.To] + ways[a];
  for (std::size_t n = 0; n < nodes.size(); ++n)
    if (nodes[n].Cleared && nodes[n].Depth == report.Par) report.ShortestSolutions += ways[n];

  if (report.Par < 0 || graph.GaveUp) return report;
  std::mt19937 random(options.Seed);
  const int presses = options.WalkFactor * report.Par;
  report.Walks = options.Walks;
  for (int walk = 0; walk < options.Walks; ++walk) {
    std::size_t at = 0;
    for (int press = 0; press < presses && !nodes[at].Cleared; ++press) {
      const auto next = graph.Next(at);
      if (next.empty()) break;
      std::uniform_int_distribution<std::size_t> pick(0, next.size() - 1);
      at = next[pick(random)].To;
    }
    if (nodes[at].Cleared) ++report.WalksCleared;
  }
  return report;
}

}  // namespace StageTools
