#include "tools/stages/StageAnalyser.h"

#include <vector>

#include "game/rules/BoardSearch.h"
#include "game/rules/GraphMeasures.h"
#include "game/rules/PlayerWalks.h"

namespace StageTools {

using Game::Rules::Board;
using Game::Rules::BoardSearch;

using Graph = BoardSearch::Graph;

double StageAnalyser::Report::Rate(int cleared) const {
  return Walks == 0 ? 0.0 : static_cast<double>(cleared) / static_cast<double>(Walks);
}

double StageAnalyser::Report::TrapShare() const {
  return TrapChoices == 0 ? 0.0 : static_cast<double>(Traps) / static_cast<double>(TrapChoices);
}

int StageAnalyser::SegmentsOf(const std::string& presses) {
  int segments = 0;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const bool step = presses[i] == 'L' || presses[i] == 'R';
    if (!step || i == 0 || presses[i - 1] != presses[i]) ++segments;
  }
  return segments;
}

int StageAnalyser::ReversalsOf(const std::string& presses) {
  int reversals = 0;
  char last = 0;
  for (const char press : presses) {
    if (press != 'L' && press != 'R') continue;
    if (last != 0 && press != last) ++reversals;
    last = press;
  }
  return reversals;
}

StageAnalyser::Report StageAnalyser::Analyse(const Game::Stage::StageData& data,
                                             const Options& options) {
  BoardSearch::Options limits;
  limits.MaxStates = options.MaxStates;
  limits.MaxBytes = options.MaxBytes;
  Game::Rules::PlayerWalks::Seen seen;
  limits.OnReached = [&seen](const Board& board) { seen.Record(board); };
  const Graph graph = BoardSearch::Explore(Board::Start(data, options.StageId), limits);
  const auto& nodes = graph.Nodes;
  const Game::Rules::GraphMeasures measures = Game::Rules::GraphMeasures::Of(graph);
  Report report;
  static_cast<Game::Rules::ClearFigures&>(report) = measures.Figures;
  report.GaveUp = graph.GaveUp;
  report.Stopped = graph.Stopped;
  // A solution is told, and measured, only when the whole space of situations is known.
  if (report.Par < 0 || graph.GaveUp || seen.GoalsHeld.size() != nodes.size()) {
    report.Solution.clear();
    return report;
  }

  // The path measured: the author's when it is a shortest one, else the search's first.
  std::vector<std::size_t> path{0};
  for (const char letter : options.Along) {
    const std::size_t at = path.back();
    std::size_t to = at;
    for (const auto& link : graph.Next(at))
      if (static_cast<char>(link.Via) == letter) to = link.To;
    if (to == at || nodes[at].Cleared) break;
    path.push_back(to);
  }
  if (static_cast<int>(options.Along.size()) == report.Par &&
      path.size() == options.Along.size() + 1 && nodes[path.back()].Cleared) {
    report.Solution = options.Along;
  } else {
    path = measures.SolutionPath(graph);
  }
  report.Segments = SegmentsOf(report.Solution);
  report.Reversals = ReversalsOf(report.Solution);
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    for (const auto& link : graph.Next(path[i])) {
      ++report.TrapChoices;
      if (!measures.CanClear[link.To]) ++report.Traps;
    }

  Game::Rules::PlayerWalks::Options walking;
  walking.Walks = options.Walks;
  walking.WalkFactor = options.WalkFactor;
  walking.Seed = options.Seed;
  const Game::Rules::PlayerWalks walks = Game::Rules::PlayerWalks::Of(
      graph, seen, report.Par, static_cast<int>(data.GoalBlockIdxList.size()), walking);
  report.Walks = walks.Walks;
  report.WalksCleared = walks.RandomCleared;
  report.CarefulCleared = walks.CarefulCleared;
  report.GreedyCleared = walks.GreedyCleared;
  return report;
}

}  // namespace StageTools
