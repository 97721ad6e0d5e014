/*
 * Walks a history from its last board backwards, searching each board that is not already cleared.
 * A search left unfinished stays in `run` for the next Step; a finished dead end moves the walk
 * one board further back.
 */
#include "game/rules/UndoCount.h"

#include "game/rules/BoardSearch.h"

namespace Game::Rules {

bool UndoCount::Decide() {
  if (back == history.size()) {
    undos = 0;
    return true;
  }
  ++back;
  const Board& board = history[history.size() - back];
  if (board.IsCleared()) {
    undos = static_cast<int>(back);
    return true;
  }
  run.emplace(board, BoardSearch::Options{});
  return false;
}

bool UndoCount::Step(std::uint64_t work) {
  std::uint64_t left = work;
  while (!undos) {
    if (!run && Decide()) break;
    const std::uint64_t before = run->Worked();
    const bool ended = run->Step(left);
    const std::uint64_t spent = run->Worked() - before;
    // A search may overshoot its budget, so the unsigned remainder stops at zero instead of
    // wrapping.
    left = spent >= left ? 0 : left - spent;
    if (!ended) return false;
    const BoardSearch::Result result = run->Result();
    run.reset();
    if (result.GaveUp)
      undos = -1;
    else if (result.Solution)
      undos = static_cast<int>(back);
    else if (left == 0)
      return false;
  }
  return true;
}

}  // namespace Game::Rules
