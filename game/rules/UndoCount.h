#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/SearchRun.h"

namespace Game::Rules {

/// How many undos take the last board of a history back to one that can still be cleared, worked
/// out one board's search at a time so that a caller can spread it over frames or a thread: the
/// smallest k >= 1 for which history[size - k] is no dead end, 0 when every board is one, -1 when
/// a search on the way gave up (then neither is known).
class UndoCount {
 public:
  /// `history` must outlive the count and stay as it is.
  explicit UndoCount(const std::vector<Board>& history) : history(history) {}

  /// About `work` more of the boards' searches, in SearchRun::Step's measure, the budget shared
  /// among them; true once the count is known.
  bool Step(std::uint64_t work);
  /// The count; final once Step has said true.
  int Result() const { return undos.value_or(-1); }

 private:
  /// Decides on the next board back without a search where it can; false when it needs one,
  /// which is then started.
  bool Decide();

  const std::vector<Board>& history;
  /// Undos back to the board searched now.
  std::size_t back = 0;
  std::optional<SearchRun> run;
  std::optional<int> undos;
};

}  // namespace Game::Rules
