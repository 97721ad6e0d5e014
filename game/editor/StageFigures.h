#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/ClearFigures.h"
#include "game/rules/PlayerWalks.h"
#include "game/rules/SearchRun.h"
#include "game/stage/StageData.h"

namespace Game::Editor {

/// What the editor tells an author about a stage while it is drawn: whether it can be cleared,
/// its par and a shortest solution, how many shortest solutions there are, the share of
/// situations from which it can no longer be cleared, and how often a careful player clears it.
/// The same figures as the stage tool's `analyse`, worked out in steps so that a caller can
/// spread them over frames or run them on a thread of its own; nothing here is shared between
/// two instances.
class StageFigures {
 public:
  /// The editor gives up sooner than the tools: a stage this far beyond the catalogue's is "too
  /// large to check".
  static constexpr std::size_t MAX_STATES = 100'000;
  /// The players' walks, as `analyse` walks them by default: WALK_FACTOR times par presses
  /// each, from a fixed seed, so the same stage always gets the same figures.
  static constexpr int WALKS = 1000;
  static constexpr int WALK_FACTOR = 3;
  static constexpr std::uint32_t SEED = 12;

  /// The stage tool's figures; Solution is the solver's (the first found breadth first).
  struct Report : Rules::ClearFigures {
    /// Walks per player, and how many of them cleared the stage: WalksCleared the careful
    /// player's (at random, but never a press that leaves fewer characters and clones than
    /// goals), then the random and greedy players' as Rules::PlayerWalks tells them.
    int Walks = 0;
    int WalksCleared = 0;
    int RandomCleared = 0;
    int GreedyCleared = 0;
    /// The search met MAX_STATES or the memory of a search in play: nothing else here holds.
    bool GaveUp = false;

    double CarefulClearRate() const;
  };

  /// `data` is copied; `stageId` decides whether the switch button exists; more than
  /// `maxStates` situations and the stage is too large to check.
  StageFigures(const Stage::StageData& data, int stageId, std::size_t maxStates = MAX_STATES);
  StageFigures(const StageFigures&) = delete;
  StageFigures& operator=(const StageFigures&) = delete;

  /// Explores up to `situations` more situations (and, once all are known, works the figures
  /// out); true once the report is complete.
  bool Step(std::size_t situations);
  bool Done() const { return done; }
  /// What a situation costs in SearchRun's work, for a caller that budgets in that measure.
  std::uint64_t WorkPerSituation() const { return workPerSituation; }
  /// Complete only once Done.
  const Report& Result() const { return report; }

 private:
  void Finish();

  std::unique_ptr<Stage::StageData> data;
  std::unique_ptr<Rules::SearchRun> run;
  Rules::BoardSearch::Graph graph;
  /// What the search saw of each situation for the greedy player; the search records into it.
  Rules::PlayerWalks::Seen seen;
  /// A situation's cost in SearchRun's work: the start's cells, each of four presses.
  std::uint64_t workPerSituation = 1;
  int goals = 0;
  bool done = false;
  Report report;
};

}  // namespace Game::Editor
