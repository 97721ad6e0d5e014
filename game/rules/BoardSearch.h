#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Board.h"

namespace Game::Rules {

/// Breadth-first searches over boards: the hint's next press, the dead-end test, a stage's par,
/// and the stage tools' solver and analyser. Presses are tried in the pad's order (left, right,
/// clone, switch), so the answer for one board is always the same. Only presses the pad would
/// take are followed.
class BoardSearch {
 public:
  /// Every catalogue stage has a few thousand situations at most; far beyond that a search is
  /// given up rather than stall the game.
  static constexpr std::size_t MAX_STATES = 200'000;

  /// What the search may press; the defaults play as the pad does. The restrictions let a stage
  /// author ask whether a stage needs an idea.
  struct Options {
    /// Letters the search may not press, e.g. "S" to ask whether a stage needs switching.
    std::string Forbidden;
    /// False prunes every press that loses a character, to ask whether a stage needs a loss.
    bool AllowLosing = true;
    /// False refuses a press whose clear comes only from the clear test that runs when the
    /// owner falls out in the middle of a gravity pass, to ask whether a stage leans on it.
    bool AllowMidFallClear = true;
    /// More distinct situations than this and the search is given up.
    std::size_t MaxStates = MAX_STATES;
  };

  struct Result {
    /// A shortest run of presses to a clear (empty when `from` is already cleared); nullopt
    /// when no clear is reachable.
    std::optional<std::vector<Action>> Solution;
    /// Distinct situations reached, the start included.
    std::size_t States = 0;
    /// True when MaxStates stopped the search: no answer either way.
    bool GaveUp = false;
  };

  /// Every situation reachable from a board, with the presses between them.
  struct Graph {
    struct Node {
      Board State;
      /// Steps from the start; the first press that reached it and from which node.
      int Depth = 0;
      std::size_t Parent = 0;
      Action Via = Action::Left;
      /// (press, node) for every taken press that leads to a new or an already known node.
      std::vector<std::pair<Action, std::size_t>> Next;
    };
    std::vector<Node> Nodes;
    bool GaveUp = false;
  };

  static Result Solve(const Board& from) { return Solve(from, Options{}); }
  static Result Solve(const Board& from, const Options& options);
  /// The first press of a shortest solution from `from`, or nullopt when none exists.
  static std::optional<Action> NextAction(const Board& from);
  /// True when `from` is not cleared and no press sequence clears it (every character lost
  /// included). A search that gave up is not a dead end: the game never claims what it did not
  /// see.
  static bool IsDeadEnd(const Board& from);
  /// How many undos take a stuck board back to one that can still be cleared: the smallest k >= 1
  /// for which history[size - k] is no dead end, or 0 when every board of `history` is one.
  static int UndosToClearable(const std::vector<Board>& history);
  /// The length of the shortest solution of the stage from its start, or -1 when there is none.
  /// Remembered per stage content and id, so screens may ask often.
  static int Par(const StageRecord& data, int stageId);
  /// Every reachable situation; cleared ones are not expanded.
  static Graph Explore(const Board& from) { return Explore(from, Options{}); }
  static Graph Explore(const Board& from, const Options& options);

  /// True when the press that made `turn` cleared the stage only through the mid-fall test: the
  /// board is cleared but the last phase found no clear.
  static bool ClearsOnlyMidFall(const Turn& turn);

  /// The presses in the pad's order.
  static constexpr Action ACTIONS[4] = {Action::Left, Action::Right, Action::Clone, Action::Switch};
};

}  // namespace Game::Rules
