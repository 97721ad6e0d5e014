/*
 * Wraps one board search as a job, stepping it and handing its result to the callback.
 */
#include "game/search/BoardSearchJob.h"

#include <utility>

namespace Game::Search {

// `record` is declared before `run`, so it is already set when the board is rebound to it here.
BoardSearchJob::BoardSearchJob(std::shared_ptr<const Rules::StageRecord> stage,
                               const Rules::Board& from, const Rules::BoardSearch::Options& options,
                               Answer onAnswer)
    : record(std::move(stage)), run(from.On(*record), options), answer(std::move(onAnswer)) {}

void BoardSearchJob::Deliver(bool outOfTime) {
  Rules::BoardSearch::Result result = run.Result();
  if (outOfTime) {
    result.Solution.reset();
    result.GaveUp = true;
    result.Stopped = Rules::BoardSearch::Limit::Time;
  }
  if (answer) answer(result);
}

}  // namespace Game::Search
