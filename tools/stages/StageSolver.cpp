/*
 * Searches the situations a stage can get into, breadth first, by copying a simulator and pressing
 * one button on the copy. Both searches drop a situation whose key was already met, and share the
 * limits on buttons, losses and count. One keeps each situation with its parent and last press, so
 * the presses can be read back once a clear turns up; the other keeps no history and records only
 * how high characters get and how many situations there are.
 */
#include "tools/stages/StageSolver.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <vector>

#include "tools/stages/StageSimulator.h"

namespace StageTools {
namespace {

// This order decides which of several equally short solutions is found.
constexpr std::array<Action, 4> ACTIONS = {Action::Left, Action::Right, Action::Clone,
                                           Action::Switch};

struct Node {
  StageSimulator State;
  std::size_t Parent;
  char Letter;
};

bool IsAllowed(Action action, const std::string& forbidden) {
  return forbidden.find(static_cast<char>(action)) == std::string::npos;
}

}  // namespace

StageSolver::Result StageSolver::Solve(const Game::Stage::StageData& data, const Options& options) {
  Result result;
  std::vector<Node> nodes;
  std::unordered_map<std::string, std::size_t> seen;
  nodes.push_back({StageSimulator(data, options.StageId, options.Rules), 0, 0});
  seen.emplace(nodes.front().State.Key(), 0);

  auto pathTo = [&](std::size_t index) {
    std::string path;
    while (index != 0) {
      path.push_back(nodes[index].Letter);
      index = nodes[index].Parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
  };

  // An engaged, empty Solution means cleared without a press, unlike nullopt for none found.
  if (nodes.front().State.IsCleared()) {
    result.Solution = "";
    result.StatesExplored = 1;
    return result;
  }
  // nodes is both queue and search tree: next walks it in order of press count, so the first clear
  // pushed is a shortest one. Nodes are linked by index because push_back may move the storage.
  for (std::size_t next = 0; next < nodes.size(); ++next) {
    for (const Action action : ACTIONS) {
      if (!IsAllowed(action, options.Forbidden)) {
        continue;
      }
      StageSimulator state = nodes[next].State;
      if (!state.Apply(action) ||
          (!options.AllowLosing && state.LiveCount() < nodes[next].State.LiveCount())) {
        continue;
      }
      if (!seen.emplace(state.Key(), nodes.size()).second) {
        continue;
      }
      const bool cleared = state.IsCleared();
      nodes.push_back({std::move(state), next, static_cast<char>(action)});
      // The clear is tested before the limit, so a solution that reaches MaxStates still counts.
      if (cleared) {
        result.Solution = pathTo(nodes.size() - 1);
        result.StatesExplored = nodes.size();
        return result;
      }
      if (nodes.size() >= options.MaxStates) {
        result.GaveUp = true;
        result.StatesExplored = nodes.size();
        return result;
      }
    }
  }
  result.StatesExplored = nodes.size();
  return result;
}

StageSolver::Reach StageSolver::Explore(const Game::Stage::StageData& data,
                                        const Options& options) {
  Reach reach;
  std::deque<StageSimulator> open;
  std::unordered_map<std::string, bool> seen;
  open.emplace_back(data, options.StageId, options.Rules);
  seen.emplace(open.front().Key(), true);
  while (!open.empty()) {
    StageSimulator current = std::move(open.front());
    open.pop_front();
    reach.HighestRow = std::max(reach.HighestRow, current.HighestCharacterRow());
    if (current.IsCleared()) {
      continue;
    }
    for (const Action action : ACTIONS) {
      if (!IsAllowed(action, options.Forbidden)) {
        continue;
      }
      StageSimulator state = current;
      // The key is recorded last, so a refused or pruned press leaves no trace in seen.
      if (!state.Apply(action) ||
          (!options.AllowLosing && state.LiveCount() < current.LiveCount()) ||
          !seen.emplace(state.Key(), true).second) {
        continue;
      }
      // Situations still queued have not been measured, so HighestRow is only a lower bound when
      // GaveUp is set.
      if (seen.size() >= options.MaxStates) {
        reach.GaveUp = true;
        reach.States = seen.size();
        return reach;
      }
      open.push_back(std::move(state));
    }
  }
  reach.States = seen.size();
  return reach;
}

}  // namespace StageTools
