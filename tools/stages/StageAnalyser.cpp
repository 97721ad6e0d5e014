/*
 * Measures how hard a stage is by exploring its situations as a graph and replaying presses on it.
 * Analyse explores first, while a callback notes figures for each board reached, kept in step with
 * the graph's nodes so that one index serves both. It then picks one shortest solution, takes its
 * segments, reversals and traps, and lets three simulated players walk the same graph. The walks
 * follow links between nodes and never touch a board again, which is why what the greedy player
 * needs is recorded during the exploration. An unfinished exploration or a stage without a clear
 * returns before the path and walk figures are filled.
 */
#include "tools/stages/StageAnalyser.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "game/rules/BoardSearch.h"
#include "game/rules/GraphMeasures.h"

namespace StageTools {

using Game::Rules::Action;
using Game::Rules::Board;
using Game::Rules::BoardSearch;

namespace {

using Graph = BoardSearch::Graph;

// What the walks need of each situation beyond the graph's own figures, in the graph's order.
struct Seen {
  std::vector<std::uint8_t> GoalsHeld;
  std::vector<std::int8_t> Towards;
};

// A goal counts as held when the entry at its present cell is not negative; the cell is looked up
// from the goal's original index on each board.
int GoalsHeld(const Board& board) {
  int held = 0;
  for (const std::int32_t goal : board.Data().GoalBlockIdxList)
    if (board.EntryAt(board.StateIdxByOriginIdx(goal)) >= 0) ++held;
  return held;
}

// The step (-1 or +1) towards the empty goal nearest the owner, 0 when it stands right below or
// above it or there is no owner.
int TowardsNearestGoal(const Board& board) {
  const int owner = board.OwnerCell();
  if (owner < 0) return 0;
  const int width = board.Width();
  int best = std::numeric_limits<int>::max();
  int step = 0;
  for (const std::int32_t goal : board.Data().GoalBlockIdxList) {
    const int cell = board.StateIdxByOriginIdx(goal);
    if (board.EntryAt(cell) >= 0) continue;
    // A cell index splits into column (remainder) and row (quotient): at width 6, cell 14 is
    // column 2, row 2.
    const int dx = cell % width - owner % width;
    const int distance = std::abs(dx) + std::abs(cell / width - owner / width);
    // The strict comparison lets the goal listed first win a tie in distance.
    if (distance < best) {
      best = distance;
      step = dx == 0 ? 0 : (dx < 0 ? -1 : 1);
    }
  }
  return step;
}

// One player: given the node it stands on, the index into Next of its press, or -1 to stop.
template <typename Choose>
int Walk(const Graph& graph, int presses, std::mt19937& random, Choose choose) {
  // Node 0 is the start situation. A press that leads back to the same node still uses up one of
  // the presses.
  std::size_t at = 0;
  for (int press = 0; press < presses && !graph.Nodes[at].Cleared; ++press) {
    const int pick = choose(at, random);
    if (pick < 0) break;
    at = graph.Next(at)[static_cast<std::size_t>(pick)].To;
  }
  // Tested once more after the loop, so a clear on the very last press counts.
  return graph.Nodes[at].Cleared ? 1 : 0;
}

int PickOne(const std::vector<int>& among, std::mt19937& random) {
  if (among.empty()) return -1;
  std::uniform_int_distribution<std::size_t> pick(0, among.size() - 1);
  return among[pick(random)];
}

}  // namespace

// Without walks, as in a report returned early, the rate is 0 rather than a division by zero; 250
// cleared of 1000 give 0.25.
double StageAnalyser::Report::Rate(int cleared) const {
  return Walks == 0 ? 0.0 : static_cast<double>(cleared) / static_cast<double>(Walks);
}

double StageAnalyser::Report::TrapShare() const {
  return TrapChoices == 0 ? 0.0 : static_cast<double>(Traps) / static_cast<double>(TrapChoices);
}

// Only a step equal to the press just before it adds nothing: "LLCRRS" gives 4 (LL, C, RR, S), and
// "CC" gives 2.
int StageAnalyser::SegmentsOf(const std::string& presses) {
  int segments = 0;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const bool step = presses[i] == 'L' || presses[i] == 'R';
    if (!step || i == 0 || presses[i - 1] != presses[i]) ++segments;
  }
  return segments;
}

// Other presses leave `last` alone, so "LCR" holds one reversal and "LCL" none.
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
  Seen seen;
  limits.OnReached = [&seen](const Board& board) {
    // Capped at 255 so that the count fits its byte.
    seen.GoalsHeld.push_back(static_cast<std::uint8_t>(std::min(GoalsHeld(board), 255)));
    seen.Towards.push_back(static_cast<std::int8_t>(TowardsNearestGoal(board)));
  };
  const Graph graph = BoardSearch::Explore(Board::Start(data, options.StageId), limits);
  const auto& nodes = graph.Nodes;
  const Game::Rules::GraphMeasures measures = Game::Rules::GraphMeasures::Of(graph);
  Report report;
  // Copies only the base part of the report; the path and walk figures keep their defaults until
  // they are filled below.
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
    // `to` staying equal to `at` marks a letter with no link here, or one that changes nothing.
    // Either ends the replay and leaves the path too short to pass the test below.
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
    // Solution already came with the copied figures, so only its path of nodes is fetched here.
    path = measures.SolutionPath(graph);
  }
  report.Segments = SegmentsOf(report.Solution);
  report.Reversals = ReversalsOf(report.Solution);
  // The last node is left out, since no press is chosen there. Each link out of the others counts
  // as a choice, the solution's own press included.
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    for (const auto& link : graph.Next(path[i])) {
      ++report.TrapChoices;
      if (!measures.CanClear[link.To]) ++report.Traps;
    }

  // With a factor of 3 and a par of 8, a walk may take 24 presses.
  const int presses = options.WalkFactor * report.Par;
  const int goals = static_cast<int>(data.GoalBlockIdxList.size());
  report.Walks = options.Walks;
  // One stream per player, so that each figure stays put when another player changes.
  std::mt19937 random(options.Seed);
  std::mt19937 careful(options.Seed + 1);
  std::mt19937 greedy(options.Seed + 2);
  // Shared scratch list: each chooser clears it before filling it with indices into the node's
  // links.
  std::vector<int> among;
  const auto anyChange = [&](std::size_t at) {
    among.clear();
    const auto next = graph.Next(at);
    for (std::size_t k = 0; k < next.size(); ++k)
      if (next[k].To != at) among.push_back(static_cast<int>(k));
  };
  for (int walk = 0; walk < options.Walks; ++walk) {
    report.WalksCleared += Walk(graph, presses, random, [&](std::size_t at, std::mt19937& r) {
      among.clear();
      for (std::size_t k = 0; k < graph.Next(at).size(); ++k) among.push_back(static_cast<int>(k));
      return PickOne(among, r);
    });
    report.CarefulCleared += Walk(graph, presses, careful, [&](std::size_t at, std::mt19937& r) {
      among.clear();
      const auto next = graph.Next(at);
      for (std::size_t k = 0; k < next.size(); ++k) {
        // With 3 goals, a press leaving 1 live and 1 clone is refused, as 2 is below 3, unless it
        // clears. When no press qualifies, the walk ends.
        const Graph::Node& after = nodes[next[k].To];
        if (after.Cleared || after.Live + after.ClonesLeft >= goals)
          among.push_back(static_cast<int>(k));
      }
      return PickOne(among, r);
    });
    // The rules are tried in order and the first that yields a press wins. Chance enters only
    // among goal-filling presses and in the last fallback.
    report.GreedyCleared += Walk(graph, presses, greedy, [&](std::size_t at, std::mt19937& r) {
      const auto next = graph.Next(at);
      const int held = seen.GoalsHeld[at];
      among.clear();
      for (std::size_t k = 0; k < next.size(); ++k)
        if (seen.GoalsHeld[next[k].To] > held) among.push_back(static_cast<int>(k));
      if (!among.empty()) return PickOne(among, r);
      const int step = seen.Towards[at];
      // A step of 0 also maps to Right here, but the loop below tests for 0 and takes no step
      // then.
      const Action towards = step < 0 ? Action::Left : Action::Right;
      for (std::size_t k = 0; k < next.size(); ++k)
        if (step != 0 && next[k].Via == towards && next[k].To != at) return static_cast<int>(k);
      // Held back, or right under the goal: build up.
      for (std::size_t k = 0; k < next.size(); ++k)
        if (next[k].Via == Action::Clone) return static_cast<int>(k);
      // Presses leading back to the same situation are left out; if nothing else remains, PickOne
      // returns -1 and the walk stops.
      anyChange(at);
      return PickOne(among, r);
    });
  }
  return report;
}

}  // namespace StageTools
