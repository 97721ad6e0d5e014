// Costs of the rules core: one request on a catalogue stage, with and without the record of
// what happened, and the solver's breadth-first search over every stage of the catalogue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "game/rules/Board.h"
#include "game/stage/StageFileLoader.h"
#include "tools/stages/StageSolver.h"

namespace {

using Game::Rules::Action;
using Game::Rules::Board;

const Game::Stage::StageFileLoader::CatalogueResult& Catalogue() {
  static const auto catalogue = Game::Stage::StageFileLoader::LoadCatalogue(
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets" / "stages" / "catalogue.toml");
  return catalogue;
}

// Boards met by random presses on the last stage, so that a request sees stacks, falls and
// fall-outs as play does.
std::vector<Board> PlayedBoards() {
  const Game::Stage::StageData& data = Catalogue().Stages.back().Data;
  const int stageId = static_cast<int>(Catalogue().Stages.size());
  std::vector<Board> boards;
  std::mt19937 random(1);
  Board board = Board::Start(data, stageId);
  const Action actions[] = {Action::Left, Action::Right, Action::Clone, Action::Switch};
  while (boards.size() < 256) {
    if (board.IsCleared() || !board.IsAnyPlayer()) board = Board::Start(data, stageId);
    const Action action = actions[random() % 4];
    if (!board.IsEnabled(action)) continue;
    boards.push_back(board);
    board.Play(action);
  }
  return boards;
}

template <bool Recorded>
void BoardRequest(benchmark::State& state) {
  const std::vector<Board> boards = PlayedBoards();
  const Action actions[] = {Action::Left, Action::Right, Action::Clone, Action::Switch};
  std::size_t i = 0;
  for (auto _ : state) {
    Board board = boards[i % boards.size()];
    const Action action = actions[(i / boards.size()) % 4];
    if constexpr (Recorded) {
      benchmark::DoNotOptimize(board.Apply(action));
    } else {
      board.Play(action);
      benchmark::DoNotOptimize(board);
    }
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
void BoardApply(benchmark::State& state) {
  BoardRequest<true>(state);
}
void BoardPlay(benchmark::State& state) {
  BoardRequest<false>(state);
}
BENCHMARK(BoardApply);
BENCHMARK(BoardPlay);

void SolveEveryCatalogueStage(benchmark::State& state) {
  const auto& catalogue = Catalogue();
  std::size_t explored = 0;
  for (auto _ : state) {
    explored = 0;
    for (std::size_t i = 0; i < catalogue.Stages.size(); ++i) {
      StageTools::StageSolver::Options options;
      options.StageId = static_cast<int>(i) + 1;
      const auto result = StageTools::StageSolver::Solve(catalogue.Stages[i].Data, options);
      explored += result.StatesExplored;
      benchmark::DoNotOptimize(result);
    }
  }
  state.counters["states"] = static_cast<double>(explored);
}
BENCHMARK(SolveEveryCatalogueStage)->Unit(benchmark::kMillisecond);

}  // namespace
