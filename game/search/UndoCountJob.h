#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/SearchRun.h"
#include "game/rules/StageRecord.h"
#include "game/search/SearchJob.h"

namespace Game::Search {

/// The stuck prompt's count as a runner's job: how many undos take the last board of a history
/// back to one that can still be cleared, as Rules::BoardSearch::UndosToClearable counts them
/// (-1 when a search on the way gave up or ran out of time), one board's search at a time. The
/// boards and their stage are its own copies.
class UndoCountJob : public SearchJob {
 public:
  using Answer = std::function<void(int undos)>;

  UndoCountJob(const std::vector<Rules::Board>& history, Answer answer);

  bool Step(std::uint64_t work) override;
  void Deliver(bool outOfTime) override;

 private:
  /// Decides on the board `back` undos back without a search where it can; false when it
  /// needs one, which is then started.
  bool Decide();

  std::optional<Rules::StageRecord> record;
  std::vector<Rules::Board> history;
  /// Undos back to the board searched now.
  std::size_t back = 0;
  std::optional<Rules::SearchRun> run;
  std::optional<int> undos;
  Answer answer;
};

}  // namespace Game::Search
