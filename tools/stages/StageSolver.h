#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/stage/StageData.h"

namespace StageTools {

/// The game's own breadth-first search (Game::Rules::BoardSearch) as stage authors ask it: from
/// a stage's data and id, with solutions written as letters.
class StageSolver {
 public:
  /// An author's draft may be far larger than a catalogue stage, so the tools look further, by
  /// default within a gibibyte: room for a few tens of millions of situations.
  static constexpr std::size_t MAX_STATES = 50'000'000;
  static constexpr std::size_t MAX_MEMORY_MB = 1024;

  struct Options : Game::Rules::BoardSearch::Options {
    Options() {
      MaxStates = MAX_STATES;
      MaxBytes = MAX_MEMORY_MB << 20;
    }
    /// Decides whether the switch button exists (only above stage 3).
    int StageId = 4;
  };

  struct Result {
    /// A shortest sequence of presses (letters L, R, C, S); empty when none was found.
    std::optional<std::string> Solution;
    /// Distinct situations reached, the start included.
    std::size_t StatesExplored = 0;
    /// True when a limit stopped the search before it was complete.
    bool GaveUp = false;
    Game::Rules::BoardSearch::Limit Stopped = Game::Rules::BoardSearch::Limit::None;
    /// The most bytes the search held at once.
    std::size_t PeakBytes = 0;
  };

  struct Reach {
    /// Distinct situations reachable from the start (a cleared one is not expanded further).
    std::size_t States = 0;
    /// Highest stage row any character can reach (0 = bottom row of the stage).
    int HighestRow = -1;
    bool GaveUp = false;
    Game::Rules::BoardSearch::Limit Stopped = Game::Rules::BoardSearch::Limit::None;
  };

  static Result Solve(const Game::Stage::StageData& data, const Options& options);
  /// The fewest presses that clear the stage from `start` on (options.StageId is not used: the
  /// board knows its stage).
  static Result Solve(const Game::Rules::Board& start, const Options& options);
  /// Explores every reachable situation, for framing the stage and for spotting dead ends.
  static Reach Explore(const Game::Stage::StageData& data, const Options& options);
};

}  // namespace StageTools
