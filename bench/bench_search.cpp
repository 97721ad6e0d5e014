// The searches at scale: situations a second and bytes a situation for the solver on every
// catalogue stage and on the generated stages of bench/stages (a 9 x 10 room and a 64 x 64 one,
// both sealed so that nothing clears them), and the hint's worst case on each: a search that
// must see everything it can before it may answer. In play these run off the frame (the
// search runner); the 64 x 64 stage shows what the budgets cost there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/SearchRun.h"
#include "game/stage/StageFileLoader.h"
#include "tools/stages/StageSolver.h"

namespace {

using Game::Rules::Board;
using Game::Rules::BoardSearch;
using Game::Rules::SearchRun;
using Game::Stage::StageFileLoader;

const std::filesystem::path SOURCE = STACKSTEP_SOURCE_DIR;

const StageFileLoader::CatalogueResult& Catalogue() {
  static const auto catalogue =
      StageFileLoader::LoadCatalogue(SOURCE / "assets" / "stages" / "catalogue.toml");
  return catalogue;
}

const Game::Stage::StageData& Generated(const char* name) {
  static const auto small =
      StageFileLoader::LoadStageFile(SOURCE / "bench" / "stages" / "walled-9x10.toml");
  static const auto large =
      StageFileLoader::LoadStageFile(SOURCE / "bench" / "stages" / "walled-64x64.toml");
  return (std::string(name) == "9x10" ? small : large).Stage->Data;
}

// One whole search per iteration, with its figures as counters.
void Run(benchmark::State& state, const Board& start, const BoardSearch::Options& options,
         bool explore, const std::string& label) {
  BoardSearch::Result result;
  for (auto _ : state) {
    SearchRun run(start, options, explore);
    run.Finish();
    result = run.Result();
    benchmark::DoNotOptimize(result.States);
  }
  const auto states = static_cast<double>(result.States);
  state.counters["situations"] = states;
  state.counters["situations/s"] = benchmark::Counter(
      states * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes/situation"] = static_cast<double>(result.PeakBytes) / states;
  state.SetLabel(label + (result.GaveUp ? ", gave up" : ""));
}

// Every situation of a catalogue stage, as the solver's exploration sees them.
void SolverOnTheCatalogue(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const Board start = Board::Start(Catalogue().Stages.at(index).Data, static_cast<int>(index) + 1);
  Run(state, start, StageTools::StageSolver::Options{}, true, "stage " + std::to_string(index + 1));
}
BENCHMARK(SolverOnTheCatalogue)->DenseRange(0, 17)->Unit(benchmark::kMicrosecond);

// The solver with its default limits: the 9 x 10 room seen whole, the 64 x 64 one until the
// memory limit stops it.
void SolverOnGeneratedStages(benchmark::State& state) {
  const char* name = state.range(0) == 0 ? "9x10" : "64x64";
  Run(state, Board::Start(Generated(name), 4), StageTools::StageSolver::Options{}, false, name);
}
BENCHMARK(SolverOnGeneratedStages)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The hint's worst case, with the budget of a search in play: on a catalogue stage the start
// (the longest way to a clear); on a sealed room everything it can see before it gives up.
void HintWorstCase(benchmark::State& state) {
  const auto k = static_cast<std::size_t>(state.range(0));
  if (k < Catalogue().Stages.size()) {
    Run(state, Board::Start(Catalogue().Stages[k].Data, static_cast<int>(k) + 1), {}, false,
        "stage " + std::to_string(k + 1));
    return;
  }
  const char* name = k == Catalogue().Stages.size() ? "9x10" : "64x64";
  Run(state, Board::Start(Generated(name), 4), {}, false, name);
}
BENCHMARK(HintWorstCase)->DenseRange(0, 19)->Unit(benchmark::kMicrosecond);

}  // namespace
