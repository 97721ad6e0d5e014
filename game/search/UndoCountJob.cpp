#include "game/search/UndoCountJob.h"

#include <utility>

namespace Game::Search {

UndoCountJob::UndoCountJob(const std::vector<Rules::Board>& boards, Answer onAnswer)
    : answer(std::move(onAnswer)) {
  if (boards.empty()) return;
  // Every board of one attempt plays on the same stage.
  record.emplace(boards.front().Data());
  history.reserve(boards.size());
  for (const Rules::Board& board : boards) history.push_back(board.On(*record));
}

void UndoCountJob::Deliver(bool outOfTime) {
  if (answer) answer(outOfTime ? -1 : count.Result());
}

}  // namespace Game::Search
