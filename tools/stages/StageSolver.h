#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "game/rules/Board.h"
#include "game/stage/StageData.h"

namespace StageTools {

/// Breadth-first search over the game's own rules (Game::Rules::Board) for the fewest presses
/// that clear a stage, or for everything a stage lets the player reach.
class StageSolver {
 public:
  struct Options {
    /// Decides whether the switch button exists (only above stage 3).
    int StageId = 4;
    /// Letters the search may not press, e.g. "S" to ask whether a stage needs switching.
    std::string Forbidden;
    /// False prunes every press that loses a character, to ask whether a stage needs a loss.
    bool AllowLosing = true;
    /// False refuses a press whose clear comes only from the clear test that runs when the
    /// owner falls out in the middle of a gravity pass, to ask whether a stage leans on it.
    bool AllowMidFallClear = true;
    /// The search gives up after this many distinct situations.
    std::size_t MaxStates = 2'000'000;
  };

  struct Result {
    /// A shortest sequence of presses (letters L, R, C, S); empty when none was found.
    std::optional<std::string> Solution;
    /// Distinct situations reached, the start included.
    std::size_t StatesExplored = 0;
    /// True when MaxStates stopped the search before it was complete.
    bool GaveUp = false;
  };

  struct Reach {
    /// Distinct situations reachable from the start (a cleared one is not expanded further).
    std::size_t States = 0;
    /// Highest stage row any character can reach (0 = bottom row of the stage).
    int HighestRow = -1;
    bool GaveUp = false;
  };

  static Result Solve(const Game::Stage::StageData& data, const Options& options);
  /// The fewest presses that clear the stage from `start` on (options.StageId is not used: the
  /// board knows its stage).
  static Result Solve(const Game::Rules::Board& start, const Options& options);
  /// Explores every reachable situation, for framing the stage and for spotting dead ends.
  static Reach Explore(const Game::Stage::StageData& data, const Options& options);

  /// True when the press that made `turn` cleared the stage only through the mid-fall test: the
  /// board is cleared but the last phase found no clear.
  static bool ClearsOnlyMidFall(const Game::Rules::Turn& turn);
};

}  // namespace StageTools
