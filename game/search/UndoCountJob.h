#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/StageRecord.h"
#include "game/rules/UndoCount.h"
#include "game/search/SearchJob.h"

namespace Game::Search {

/// The stuck prompt's count (Rules::UndoCount) as a runner's job, on its own copies of the
/// history's boards and of their stage.
class UndoCountJob : public SearchJob {
 public:
  using Answer = std::function<void(int undos)>;

  UndoCountJob(const std::vector<Rules::Board>& history, Answer answer);

  bool Step(std::uint64_t work) override { return count.Step(work); }
  /// A count out of time is not known: -1.
  void Deliver(bool outOfTime) override;

 private:
  std::optional<Rules::StageRecord> record;
  std::vector<Rules::Board> history;
  Rules::UndoCount count{history};
  Answer answer;
};

}  // namespace Game::Search
