#include "game/editor/StageFigures.h"

#include <limits>
#include <random>

namespace Game::Editor {

using Rules::Action;
using Rules::Board;
using Rules::BoardSearch;

double StageFigures::Report::DeadEndShare() const {
  return States == 0 ? 0.0 : static_cast<double>(DeadEnds) / static_cast<double>(States);
}

double StageFigures::Report::CarefulClearRate() const {
  return Walks == 0 ? 0.0 : static_cast<double>(WalksCleared) / static_cast<double>(Walks);
}

StageFigures::StageFigures(const Stage::StageData& stage, int stageId, std::size_t maxStates)
    : data(std::make_unique<Stage::StageData>(stage)),
      goals(static_cast<int>(stage.GoalBlockIdxList.size())) {
  const Board start = Board::Start(*data, stageId);
  BoardSearch::Options options;
  options.MaxStates = maxStates;
  run = std::make_unique<Rules::SearchRun>(start, options, true);
  workPerSituation =
      static_cast<std::uint64_t>(start.Width() * start.Height()) * std::size(BoardSearch::ACTIONS);
}

// The search of BoardSearch::Explore, a slice at a time: the figures then agree with the stage
// tool's to the last situation.
bool StageFigures::Step(std::size_t situations) {
  if (done) return true;
  if (!run->Step(situations * workPerSituation)) return false;
  graph = run->TakeGraph();
  const BoardSearch::Result searched = run->Result();
  run.reset();
  if (searched.GaveUp) {
    report.GaveUp = true;
    report.States = searched.States;
    graph = {};
    done = true;
    return true;
  }
  Finish();
  return true;
}

void StageFigures::Finish() {
  const auto& nodes = graph.Nodes;
  report.States = nodes.size();

  // Which situations still reach a clear: the presses walked backwards from every clear.
  std::vector<std::vector<std::size_t>> from(nodes.size());
  for (std::size_t a = 0; a < nodes.size(); ++a)
    for (const auto& link : graph.Next(a)) from[link.To].push_back(a);
  std::vector<bool> canClear(nodes.size(), false);
  std::vector<std::size_t> queue;
  std::size_t firstClear = 0;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (!nodes[n].Cleared) continue;
    canClear[n] = true;
    queue.push_back(n);
    if (report.Par < 0 || nodes[n].Depth < report.Par) {
      report.Par = nodes[n].Depth;
      firstClear = n;
    }
  }
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (const std::size_t a : from[queue[i]])
      if (!canClear[a]) {
        canClear[a] = true;
        queue.push_back(a);
      }
  for (std::size_t n = 0; n < nodes.size(); ++n)
    if (!canClear[n]) ++report.DeadEnds;

  // Shortest ways: nodes are in breadth-first order, so each is complete before it hands on.
  constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
  std::vector<std::uint64_t> ways(nodes.size(), 0);
  ways[0] = 1;
  for (std::size_t a = 0; a < nodes.size(); ++a)
    for (const auto& link : graph.Next(a))
      if (nodes[link.To].Depth == nodes[a].Depth + 1)
        ways[link.To] = ways[link.To] > MAX - ways[a] ? MAX : ways[link.To] + ways[a];
  for (std::size_t n = 0; n < nodes.size(); ++n)
    if (nodes[n].Cleared && nodes[n].Depth == report.Par) report.ShortestSolutions += ways[n];

  if (report.Par >= 0) {
    for (std::size_t n = firstClear; n != 0; n = nodes[n].Parent)
      report.Solution.insert(report.Solution.begin(), static_cast<char>(nodes[n].Via));
    std::uint32_t seed = SEED;
    report.Walks = WALKS;
    for (int walk = 0; walk < WALKS; ++walk)
      if (nodes[CarefulWalk(0, WALK_FACTOR * report.Par, seed)].Cleared) ++report.WalksCleared;
  }
  graph = {};
  done = true;
}

// One careful walk from node `at`; `state` carries the walks' random sequence on.
std::size_t StageFigures::CarefulWalk(std::size_t at, int presses, std::uint32_t& state) const {
  const auto& nodes = graph.Nodes;
  std::mt19937 random(state);
  std::vector<std::size_t> choices;
  for (int press = 0; press < presses && !nodes[at].Cleared; ++press) {
    choices.clear();
    for (const auto& link : graph.Next(at)) {
      const BoardSearch::Graph::Node& after = nodes[link.To];
      if (after.Live + after.ClonesLeft >= goals || after.Cleared) choices.push_back(link.To);
    }
    if (choices.empty()) break;
    std::uniform_int_distribution<std::size_t> pick(0, choices.size() - 1);
    at = choices[pick(random)];
  }
  state = random();
  return at;
}

}  // namespace Game::Editor
