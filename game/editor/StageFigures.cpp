/*
 * Searches a stage's situations in slices, then takes figures from the finished graph and adds a
 * sample of random careful walks. Step must be called until it returns true; the call that ends
 * the search also runs Finish, which measures the graph, plays the walks from node 0 and then
 * frees the graph. A search that gives up reports only that and its count of situations.
 */
#include "game/editor/StageFigures.h"

#include <random>

#include "game/rules/GraphMeasures.h"

namespace Game::Editor {

using Rules::Action;
using Rules::Board;
using Rules::BoardSearch;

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
  // The graph and the result have to be taken out before reset destroys the run.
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
  static_cast<Rules::ClearFigures&>(report) = Rules::GraphMeasures::Of(graph).Figures;
  if (report.Par >= 0) {
    // The seed starts from a constant and each walk passes on a new one, so walks differ from one
    // another but repeated runs agree.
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
      // With 3 goals, a step to 1 live and 2 clones left is kept, and one to 1 and 1 is dropped.
      if (after.Live + after.ClonesLeft >= goals || after.Cleared) choices.push_back(link.To);
    }
    // Ending here leaves the walk uncleared, and keeps size() - 1 below from wrapping.
    if (choices.empty()) break;
    std::uniform_int_distribution<std::size_t> pick(0, choices.size() - 1);
    at = choices[pick(random)];
  }
  state = random();
  return at;
}

}  // namespace Game::Editor
