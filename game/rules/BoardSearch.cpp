#include "game/rules/BoardSearch.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace Game::Rules {

namespace {

// What makes two stages play alike: the cells, the start, the goals, the clone limit and
// whether the switch button exists.
std::string StageKey(const StageRecord& data, int stageId) {
  std::string key = std::to_string(data.Size.x) + 'x' + std::to_string(data.Size.y) + ':' +
                    std::to_string(data.CloneLimit) + ':' + std::to_string(data.StartBlockIdx) +
                    ':' + (data.HasSwitchButton(stageId) ? 'S' : '-') + ':';
  for (const CellKind block : data.BlockDataList)
    key.push_back(static_cast<char>('0' + static_cast<int>(block)));
  for (const std::int32_t goal : data.GoalBlockIdxList) key += ',' + std::to_string(goal);
  return key;
}

// The one breadth-first expansion behind every search; cleared situations are never expanded.
// A solve (`Link` false) ends at the first cleared situation, which is then the last node: the
// path there is all it wants, so it only asks whether a situation is known and links no press
// into a known one. An exploration links every taken press.
template <bool Link>
BoardSearch::Graph Expand(const Board& from, const BoardSearch::Options& options) {
  std::array<bool, std::size(BoardSearch::ACTIONS)> allowed{};
  for (std::size_t a = 0; a < allowed.size(); ++a)
    allowed[a] =
        options.Forbidden.find(static_cast<char>(BoardSearch::ACTIONS[a])) == std::string::npos;
  BoardSearch::Graph graph;
  auto& nodes = graph.Nodes;
  std::conditional_t<Link, std::unordered_map<std::string, std::size_t>,
                     std::unordered_set<std::string>>
      known;
  const auto know = [&](std::string key) {
    if constexpr (Link) {
      return known.try_emplace(std::move(key), nodes.size());
    } else {
      return known.insert(std::move(key));
    }
  };
  know(from.Key());
  nodes.push_back({from, 0, 0, Action::Left, {}});
  if (!Link && from.IsCleared()) return graph;
  for (std::size_t next = 0; next < nodes.size(); ++next) {
    if (nodes[next].State.IsCleared()) continue;
    for (std::size_t a = 0; a < allowed.size(); ++a) {
      const Action action = BoardSearch::ACTIONS[a];
      const Board& at = nodes[next].State;
      if (!allowed[a] || !at.IsEnabled(action)) continue;
      Board state = at;
      if (options.AllowMidFallClear) {
        state.Play(action);
      } else if (BoardSearch::ClearsOnlyMidFall(state.Apply(action))) {
        continue;
      }
      if (!options.AllowLosing && state.LiveCount() < at.LiveCount()) continue;
      const auto [it, isNew] = know(state.Key());
      if (isNew) {
        // Given up only when there is more to see than the limit, so a search that saw
        // everything within it still answers.
        if (nodes.size() >= options.MaxStates) {
          graph.GaveUp = true;
          return graph;
        }
        const bool cleared = state.IsCleared();
        nodes.push_back({std::move(state), nodes[next].Depth + 1, next, action, {}});
        if (!Link && cleared) return graph;
      }
      if constexpr (Link) nodes[next].Next.emplace_back(action, it->second);
    }
  }
  return graph;
}

}  // namespace

BoardSearch::Result BoardSearch::Solve(const Board& from, const Options& options) {
  const Graph graph = Expand<false>(from, options);
  Result result;
  result.States = graph.Nodes.size();
  result.GaveUp = graph.GaveUp;
  if (graph.GaveUp || !graph.Nodes.back().State.IsCleared()) return result;
  std::vector<Action> path;
  for (std::size_t index = graph.Nodes.size() - 1; index != 0; index = graph.Nodes[index].Parent)
    path.push_back(graph.Nodes[index].Via);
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

int BoardSearch::UndosToClearable(const std::vector<Board>& history) {
  for (std::size_t k = 1; k <= history.size(); ++k)
    if (!IsDeadEnd(history[history.size() - k])) return static_cast<int>(k);
  return 0;
}

int BoardSearch::Par(const StageRecord& data, int stageId) {
  static std::map<std::string, int> known;
  const std::string key = StageKey(data, stageId);
  if (const auto it = known.find(key); it != known.end()) return it->second;
  const Result result = Solve(Board::Start(data, stageId));
  const int par = result.Solution ? static_cast<int>(result.Solution->size()) : -1;
  known.emplace(key, par);
  return par;
}

BoardSearch::Graph BoardSearch::Explore(const Board& from, const Options& options) {
  return Expand<true>(from, options);
}

bool BoardSearch::ClearsOnlyMidFall(const Turn& turn) {
  // A press is never taken on a cleared board, so a cleared board after it was cleared by it.
  if (turn.Phases.empty() || !turn.Phases.back().After.IsCleared()) return false;
  const auto& last = turn.Phases.back().Events;
  return std::none_of(last.begin(), last.end(),
                      [](const Event& event) { return event.Kind == EventKind::Clear; });
}

}  // namespace Game::Rules
