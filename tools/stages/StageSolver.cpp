#include "tools/stages/StageSolver.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

namespace StageTools {
namespace {

using Game::Rules::Action;
using Game::Rules::Board;
using Game::Rules::EventKind;

constexpr std::array<Action, 4> ACTIONS = {Action::Left, Action::Right, Action::Clone,
                                           Action::Switch};

struct Node {
  Board State;
  std::size_t Parent;
  char Letter;
};

struct Search {
  std::vector<Node> Nodes;
  /// Index of the first cleared node when the search stops at a clear.
  std::optional<std::size_t> Cleared;
  bool GaveUp = false;
};

// The one breadth-first loop behind Solve and Explore. Cleared situations are never expanded;
// `stopAtClear` ends the search at the first one.
Search Run(const Board& start, const StageSolver::Options& options, bool stopAtClear) {
  Search search;
  std::unordered_set<std::string> seen;
  search.Nodes.push_back({start, 0, 0});
  seen.insert(search.Nodes.front().State.Key());
  if (stopAtClear && search.Nodes.front().State.IsCleared()) {
    search.Cleared = 0;
    return search;
  }
  for (std::size_t next = 0; next < search.Nodes.size(); ++next) {
    if (search.Nodes[next].State.IsCleared()) continue;
    for (const Action action : ACTIONS) {
      const Board& from = search.Nodes[next].State;
      if (options.Forbidden.find(static_cast<char>(action)) != std::string::npos ||
          !from.IsEnabled(action)) {
        continue;
      }
      Board state = from;
      if (options.AllowMidFallClear) {
        state.Play(action);
      } else if (StageSolver::ClearsOnlyMidFall(state.Apply(action))) {
        continue;
      }
      if (!options.AllowLosing && state.LiveCount() < from.LiveCount()) continue;
      if (!seen.insert(state.Key()).second) continue;
      const bool cleared = state.IsCleared();
      search.Nodes.push_back({std::move(state), next, static_cast<char>(action)});
      if (cleared && stopAtClear) {
        search.Cleared = search.Nodes.size() - 1;
        return search;
      }
      if (search.Nodes.size() >= options.MaxStates) {
        search.GaveUp = true;
        return search;
      }
    }
  }
  return search;
}

}  // namespace

bool StageSolver::ClearsOnlyMidFall(const Game::Rules::Turn& turn) {
  // A press is never taken on a cleared board, so a cleared board after it was cleared by it.
  if (turn.Phases.empty() || !turn.Phases.back().After.IsCleared()) return false;
  const auto& last = turn.Phases.back().Events;
  return std::none_of(last.begin(), last.end(),
                      [](const auto& event) { return event.Kind == EventKind::Clear; });
}

StageSolver::Result StageSolver::Solve(const Game::Stage::StageData& data, const Options& options) {
  return Solve(Board::Start(data, options.StageId), options);
}

StageSolver::Result StageSolver::Solve(const Board& start, const Options& options) {
  const Search search = Run(start, options, true);
  Result result;
  result.StatesExplored = search.Nodes.size();
  result.GaveUp = search.GaveUp;
  if (search.Cleared) {
    std::string path;
    for (std::size_t index = *search.Cleared; index != 0; index = search.Nodes[index].Parent)
      path.push_back(search.Nodes[index].Letter);
    std::reverse(path.begin(), path.end());
    result.Solution = path;
  }
  return result;
}

StageSolver::Reach StageSolver::Explore(const Game::Stage::StageData& data,
                                        const Options& options) {
  const Search search = Run(Board::Start(data, options.StageId), options, false);
  Reach reach;
  reach.States = search.Nodes.size();
  reach.GaveUp = search.GaveUp;
  for (const Node& node : search.Nodes)
    reach.HighestRow = std::max(reach.HighestRow, node.State.HighestCharacterRow());
  return reach;
}

}  // namespace StageTools
