#pragma once
#include <cstddef>
#include <cstdint>

#include "game/rules/BoardSearch.h"
#include "game/stage/StageData.h"
#include "tools/stages/StageSolver.h"

namespace StageTools {

/// Figures for stage authors: how big a stage's space of situations is, how much of it is lost
/// ground, how many ways there are to clear it in the fewest presses, and how often pressing at
/// random gets there.
class StageAnalyser {
 public:
  struct Options {
    int StageId = 4;
    /// Random walks, each of WalkFactor times par presses (the pad's taken presses, uniformly).
    int Walks = 1000;
    int WalkFactor = 3;
    /// The walks' seed: the same stage always gets the same figure.
    std::uint32_t Seed = 12;
    /// The exploration's limits, as the solver's.
    std::size_t MaxStates = StageSolver::MAX_STATES;
    std::size_t MaxBytes = StageSolver::MAX_MEMORY_MB << 20;
  };

  struct Report {
    /// Distinct situations reachable from the start, cleared ones included.
    std::size_t States = 0;
    /// Reachable situations, not cleared, from which no presses clear the stage.
    std::size_t DeadEnds = 0;
    /// Length of the shortest solution; -1 when the stage cannot be cleared.
    int Par = -1;
    /// Distinct press sequences of length Par that clear the stage.
    std::uint64_t ShortestSolutions = 0;
    /// Walks that cleared the stage.
    int WalksCleared = 0;
    int Walks = 0;
    /// True when a limit cut the exploration short; the figures are then partial.
    bool GaveUp = false;
    Game::Rules::BoardSearch::Limit Stopped = Game::Rules::BoardSearch::Limit::None;

    double DeadEndShare() const;
    double ClearRate() const;
  };

  static Report Analyse(const Game::Stage::StageData& data, const Options& options);
};

}  // namespace StageTools
