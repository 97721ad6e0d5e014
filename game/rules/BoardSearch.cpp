#include "game/rules/BoardSearch.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Game::Rules {

namespace {

struct Node {
  Board State;
  std::size_t Parent;
  Action Via;
};

// What makes two stages play alike: the cells, the start, the goals, the clone limit and
// whether the switch button exists.
std::string StageKey(const Stage::StageData& data, int stageId) {
  std::string key = std::to_string(data.Size.x) + 'x' + std::to_string(data.Size.y) + ':' +
                    std::to_string(data.CloneLimit) + ':' + std::to_string(data.StartBlockIdx) +
                    ':' + (Board::StageHasSwitchButton(stageId) ? 'S' : '-') + ':';
  for (const Stage::StageBlock block : data.BlockDataList)
    key.push_back(static_cast<char>('0' + static_cast<int>(block)));
  for (const std::int32_t goal : data.GoalBlockIdxList) key += ',' + std::to_string(goal);
  return key;
}

}  // namespace

BoardSearch::Result BoardSearch::Solve(const Board& from, std::size_t maxStates) {
  Result result;
  std::vector<Node> nodes;
  std::unordered_set<std::string> seen;
  nodes.push_back({from, 0, Action::Left});
  seen.insert(from.Key());
  std::optional<std::size_t> cleared;
  if (from.IsCleared()) cleared = 0;
  for (std::size_t next = 0; !cleared && next < nodes.size(); ++next) {
    for (const Action action : ACTIONS) {
      if (!nodes[next].State.IsEnabled(action)) continue;
      Board state = nodes[next].State;
      state.Play(action);
      if (!seen.insert(state.Key()).second) continue;
      const bool isCleared = state.IsCleared();
      nodes.push_back({std::move(state), next, action});
      if (isCleared) {
        cleared = nodes.size() - 1;
        break;
      }
      if (nodes.size() >= maxStates) {
        result.GaveUp = true;
        result.States = nodes.size();
        return result;
      }
    }
  }
  result.States = nodes.size();
  if (!cleared) return result;
  std::vector<Action> path;
  for (std::size_t index = *cleared; index != 0; index = nodes[index].Parent)
    path.push_back(nodes[index].Via);
  std::reverse(path.begin(), path.end());
  result.Solution = std::move(path);
  return result;
}

std::optional<Action> BoardSearch::NextAction(const Board& from) {
  const Result result = Solve(from);
  if (!result.Solution || result.Solution->empty()) return std::nullopt;
  return result.Solution->front();
}

bool BoardSearch::IsDeadEnd(const Board& from) {
  if (from.IsCleared()) return false;
  const Result result = Solve(from);
  return !result.Solution && !result.GaveUp;
}

int BoardSearch::Par(const Stage::StageData& data, int stageId) {
  static std::map<std::string, int> known;
  const std::string key = StageKey(data, stageId);
  if (const auto it = known.find(key); it != known.end()) return it->second;
  const Result result = Solve(Board::Start(data, stageId));
  const int par = result.Solution ? static_cast<int>(result.Solution->size()) : -1;
  known.emplace(key, par);
  return par;
}

BoardSearch::Graph BoardSearch::Explore(const Board& from, std::size_t maxStates) {
  Graph graph;
  std::unordered_map<std::string, std::size_t> index;
  graph.Nodes.push_back({from, 0, 0, {}});
  index.emplace(from.Key(), 0);
  for (std::size_t next = 0; next < graph.Nodes.size(); ++next) {
    if (graph.Nodes[next].State.IsCleared()) continue;
    for (const Action action : ACTIONS) {
      if (!graph.Nodes[next].State.IsEnabled(action)) continue;
      Board state = graph.Nodes[next].State;
      state.Play(action);
      const auto [it, isNew] = index.emplace(state.Key(), graph.Nodes.size());
      if (isNew) {
        if (graph.Nodes.size() >= maxStates) {
          graph.GaveUp = true;
          return graph;
        }
        graph.Nodes.push_back({std::move(state), graph.Nodes[next].Depth + 1, next, {}});
      }
      graph.Nodes[next].Next.emplace_back(action, it->second);
    }
  }
  return graph;
}

}  // namespace Game::Rules
