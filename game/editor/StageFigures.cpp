#include "game/editor/StageFigures.h"

#include "game/rules/GraphMeasures.h"
#include "game/rules/PlayerWalks.h"

namespace Game::Editor {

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
  options.OnReached = [this](const Board& board) { seen.Record(board); };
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
  static_cast<Rules::ClearFigures&>(report) = Rules::GraphMeasures::Of(graph).Figures;
  Rules::PlayerWalks::Options options;
  options.Walks = WALKS;
  options.WalkFactor = WALK_FACTOR;
  options.Seed = SEED;
  const Rules::PlayerWalks walks = Rules::PlayerWalks::Of(graph, seen, report.Par, goals, options);
  report.Walks = walks.Walks;
  report.WalksCleared = walks.CarefulCleared;
  report.RandomCleared = walks.RandomCleared;
  report.GreedyCleared = walks.GreedyCleared;
  graph = {};
  seen = {};
  done = true;
}

}  // namespace Game::Editor
