#include "game/search/UndoCountJob.h"

#include <utility>

#include "game/rules/BoardSearch.h"

namespace Game::Search {

UndoCountJob::UndoCountJob(const std::vector<Rules::Board>& boards, Answer onAnswer)
    : answer(std::move(onAnswer)) {
  if (boards.empty()) return;
  // Every board of one attempt plays on the same stage.
  record.emplace(boards.front().Data());
  history.reserve(boards.size());
  for (const Rules::Board& board : boards) history.push_back(board.On(*record));
}

bool UndoCountJob::Decide() {
  if (back == history.size()) {
    undos = 0;
    return true;
  }
  ++back;
  const Rules::Board& board = history[history.size() - back];
  if (board.IsCleared()) {
    undos = static_cast<int>(back);
    return true;
  }
  run.emplace(board, Rules::BoardSearch::Options{});
  return false;
}

bool UndoCountJob::Step(std::uint64_t work) {
  // One budget for all the boards' searches: a frame's slice stays a slice.
  std::uint64_t left = work;
  while (!undos) {
    if (!run && Decide()) break;
    const std::uint64_t before = run->Worked();
    const bool ended = run->Step(left);
    const std::uint64_t spent = run->Worked() - before;
    left = spent >= left ? 0 : left - spent;
    if (!ended) return false;
    const Rules::BoardSearch::Result result = run->Result();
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

void UndoCountJob::Deliver(bool outOfTime) {
  const int told = outOfTime || !undos ? -1 : *undos;
  if (answer) answer(told);
}

}  // namespace Game::Search
