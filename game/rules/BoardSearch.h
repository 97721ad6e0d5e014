#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/rules/Board.h"

namespace Game::Rules {

/// Breadth-first searches over boards: the hint's next press, the dead-end test, a stage's par,
/// and the stage tools' solver and analyser. Presses are tried in the pad's order (left, right,
/// clone, switch), so the answer for one board is always the same. Only presses the pad would
/// take are followed. Seen situations cost their compact key and a few bytes (SearchRun); a
/// search that reaches a limit answers neither way.
class BoardSearch {
 public:
  /// Every catalogue stage has a few thousand situations at most; far beyond that a search in
  /// play is given up rather than hold the game's memory.
  static constexpr std::size_t MAX_STATES = 200'000;
  static constexpr std::size_t MAX_BYTES = std::size_t{32} << 20;

  /// What ended a search before it could answer.
  enum class Limit : std::uint8_t {
    None,
    /// More distinct situations than Options::MaxStates.
    States,
    /// The seen set and the frontier would pass Options::MaxBytes.
    Memory,
    /// Whoever ran it gave it no more time.
    Time,
  };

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
    /// More bytes than this for the seen set, the frontier and the graph, and it is given up.
    std::size_t MaxBytes = MAX_BYTES;
    /// Hears every new situation, once, as the search reaches it.
    std::function<void(const Board&)> OnReached;
  };

  struct Result {
    /// A shortest run of presses to a clear (empty when `from` is already cleared); nullopt
    /// when no clear is reachable.
    std::optional<std::vector<Action>> Solution;
    /// Distinct situations reached, the start included.
    std::size_t States = 0;
    /// True when a limit stopped the search: no answer either way.
    bool GaveUp = false;
    Limit Stopped = Limit::None;
    /// The most bytes the search held at once.
    std::size_t PeakBytes = 0;
  };

  /// Every situation reachable from a board, with the presses between them.
  struct Graph {
    /// A taken press and the node it leads to.
    struct Link {
      Action Via = Action::Left;
      std::uint32_t To = 0;
    };
    struct Node {
      /// Steps from the start; the first press that reached it and from which node.
      std::int32_t Depth = 0;
      std::uint32_t Parent = 0;
      Action Via = Action::Left;
      bool Cleared = false;
      /// Its links: Links[FirstLink, FirstLink + LinkCount).
      std::uint8_t LinkCount = 0;
      std::uint32_t FirstLink = 0;
      /// Characters in the stage and clones left there (at most 255 counted).
      std::uint8_t Live = 0;
      std::uint8_t ClonesLeft = 0;
    };
    std::vector<Node> Nodes;
    /// Every taken press, to a new or an already known node, grouped by the node it leaves.
    std::vector<Link> Links;
    bool GaveUp = false;
    Limit Stopped = Limit::None;

    std::span<const Link> Next(std::size_t node) const {
      return {Links.data() + Nodes[node].FirstLink, Nodes[node].LinkCount};
    }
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
  /// for which history[size - k] is no dead end, or 0 when every board of `history` is one; -1
  /// when a search on the way gave up, for then neither is known.
  static int UndosToClearable(const std::vector<Board>& history);
  /// The length of the shortest solution of the stage from its start, or -1 when there is none.
  /// Remembered per stage content and id, so screens may ask often.
  static int Par(const StageRecord& data, int stageId);
  /// The par remembered for the stage, if a search has told it; never searches.
  static std::optional<int> KnownPar(const StageRecord& data, int stageId);
  /// Remembers and returns the par that `fromStart`, a solve from the stage's start, tells: -1
  /// when it found no solution or gave up. For a par searched off the frame.
  static int RememberPar(const StageRecord& data, int stageId, const Result& fromStart);
  /// Every reachable situation; cleared ones are not expanded. Options::OnReached sees each.
  static Graph Explore(const Board& from) { return Explore(from, Options{}); }
  static Graph Explore(const Board& from, const Options& options);

  /// True when the press that made `turn` cleared the stage only through the mid-fall test: the
  /// board is cleared but the last phase found no clear.
  static bool ClearsOnlyMidFall(const Turn& turn);

  /// The presses in the pad's order.
  static constexpr Action ACTIONS[4] = {Action::Left, Action::Right, Action::Clone, Action::Switch};

 private:
  static std::map<std::string, int>& KnownPars();
};

}  // namespace Game::Rules
