#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/rules/BoardSearch.h"
#include "game/rules/ClearFigures.h"
#include "game/stage/StageData.h"
#include "tools/stages/StageSolver.h"

namespace StageTools {

/// Figures for stage authors: how big a stage's space of situations is, how much of it is lost
/// ground, how many ways there are to clear it in the fewest presses, what shape its shortest
/// solution has, how many tempting wrong presses lie along it, and how often three kinds of
/// player clear it: one pressing at random, a careful one and a greedy one.
class StageAnalyser {
 public:
  struct Options {
    int StageId = 4;
    /// Walks per player, each of WalkFactor times par presses.
    int Walks = 1000;
    int WalkFactor = 3;
    /// The walks' seed: the same stage always gets the same figure.
    std::uint32_t Seed = 12;
    /// The shortest solution the shape and traps are measured along (a recorded one); empty, or
    /// one that does not clear in par presses, and the search's own is taken.
    std::string Along;
    /// The exploration's limits, as the solver's.
    std::size_t MaxStates = StageSolver::MAX_STATES;
    std::size_t MaxBytes = StageSolver::MAX_MEMORY_MB << 20;
  };

  /// Solution is the shortest solution measured below.
  struct Report : Game::Rules::ClearFigures {
    /// Its segments (a run of L or of R counts once, every C and S once) and how often its
    /// steps turn round (an L after an R or the other way, whatever lies between).
    int Segments = 0;
    int Reversals = 0;
    /// Of the presses the pad takes in the situations along it (the clear excluded), those that
    /// lead to a dead end.
    int Traps = 0;
    int TrapChoices = 0;
    /// Walks per player, and the walks that cleared: pressing at random; careful (at random, but
    /// never a press after which the characters and the clones left are fewer than the goals);
    /// greedy (a press that fills one more goal when there is one, else a step towards the
    /// nearest empty goal, else a clone when it is taken, else anything that changes the
    /// situation).
    int Walks = 0;
    int WalksCleared = 0;
    int CarefulCleared = 0;
    int GreedyCleared = 0;
    /// True when a limit cut the exploration short; the figures are then partial.
    bool GaveUp = false;
    Game::Rules::BoardSearch::Limit Stopped = Game::Rules::BoardSearch::Limit::None;

    double ClearRate() const { return Rate(WalksCleared); }
    double CarefulRate() const { return Rate(CarefulCleared); }
    double GreedyRate() const { return Rate(GreedyCleared); }
    double TrapShare() const;

   private:
    double Rate(int cleared) const;
  };

  static Report Analyse(const Game::Stage::StageData& data, const Options& options);
  /// Segments and reversals of a run of presses, as the report counts them.
  static int SegmentsOf(const std::string& presses);
  static int ReversalsOf(const std::string& presses);
};

}  // namespace StageTools
