#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/SearchRun.h"
#include "game/rules/StageRecord.h"
#include "game/search/SearchJob.h"

namespace Game::Search {

/// One board search (the hint, the dead-end test, a par) as a runner's job: the search and the
/// stage record it plays on are its own.
class BoardSearchJob : public SearchJob {
 public:
  using Answer = std::function<void(const Rules::BoardSearch::Result&)>;

  /// A search from `from`, played on `record`, a record equal to `from`'s own that the job
  /// keeps alive for as long as it runs.
  BoardSearchJob(std::shared_ptr<const Rules::StageRecord> record, const Rules::Board& from,
                 const Rules::BoardSearch::Options& options, Answer answer);

  bool Step(std::uint64_t work) override { return run.Step(work); }
  /// One out of time answers as a search that gave up.
  void Deliver(bool outOfTime) override;

 private:
  std::shared_ptr<const Rules::StageRecord> record;
  Rules::SearchRun run;
  Answer answer;
};

}  // namespace Game::Search
