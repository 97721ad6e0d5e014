// The searches the game runs while it plays: the hint's next press and the dead-end test after
// every action, from the start of every catalogue stage and from each position along its
// recorded solution. Without a worker thread (the browser) the game runs them in slices of a
// frame, so the catalogue's must stay a few milliseconds whole; bench_search has them at scale.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/stage/StageFileLoader.h"

namespace {

using Game::Rules::Board;
using Game::Rules::BoardSearch;

const Game::Stage::StageFileLoader::CatalogueResult& Catalogue() {
  static const auto catalogue = Game::Stage::StageFileLoader::LoadCatalogue(
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets" / "stages" / "catalogue.toml");
  return catalogue;
}

// Stage `index` (from 0) at its start and after each press of its recorded solution but the
// last, which clears it.
std::vector<Board> SolutionBoards(std::size_t index) {
  const auto& stage = Catalogue().Stages.at(index);
  const int stageId = static_cast<int>(index) + 1;
  Board board = Board::Start(stage.Data, stageId);
  std::vector<Board> boards{board};
  const std::string solution = stage.Solution.value_or("");
  for (std::size_t k = 0; k + 1 < solution.size(); ++k) {
    board.Replay(solution.substr(k, 1));
    boards.push_back(board);
  }
  return boards;
}

// One hint from every position of the stage's solution, in turn.
void HintAlongTheSolution(benchmark::State& state) {
  const std::vector<Board> boards = SolutionBoards(static_cast<std::size_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(BoardSearch::NextAction(boards[i++ % boards.size()]));
  state.SetLabel("stage " + std::to_string(state.range(0) + 1) + ", " +
                 std::to_string(boards.size()) + " positions");
}
BENCHMARK(HintAlongTheSolution)->DenseRange(0, 17)->Unit(benchmark::kMicrosecond);

// The hint from the stage's start: the longest search of a solvable stage.
void HintFromTheStart(benchmark::State& state) {
  const Board start = SolutionBoards(static_cast<std::size_t>(state.range(0))).front();
  for (auto _ : state) benchmark::DoNotOptimize(BoardSearch::NextAction(start));
  state.SetLabel("stage " + std::to_string(state.range(0) + 1));
}
BENCHMARK(HintFromTheStart)->DenseRange(0, 17)->Unit(benchmark::kMicrosecond);

// The dead-end test at its costliest: a board from which nothing clears has to see every
// situation left, and no board has more left than the start. A search of them all bounds it.
void EverySituationFromTheStart(benchmark::State& state) {
  const Board start = SolutionBoards(static_cast<std::size_t>(state.range(0))).front();
  for (auto _ : state) benchmark::DoNotOptimize(BoardSearch::Explore(start).Nodes.size());
  state.SetLabel("stage " + std::to_string(state.range(0) + 1));
}
BENCHMARK(EverySituationFromTheStart)->DenseRange(0, 17)->Unit(benchmark::kMicrosecond);

}  // namespace
