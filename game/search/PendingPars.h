#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "game/rules/StageRecord.h"
#include "game/search/SearchRunner.h"

namespace Game::Search {

/// The pars a screen shows but the game has not searched yet (the stage select's stars, the
/// ending's totals): found one after another on one runner, each on a copy of its stage, and
/// told on the main thread as they come. Until a par is told, its screen shows what it knows
/// without it.
class PendingPars {
 public:
  struct Stage {
    const Rules::StageRecord* Data = nullptr;
    std::int32_t Id = 0;
  };
  using Told = std::function<void(std::int32_t stageId, int par)>;

  /// Finds the pars of `stages` not yet known (Rules::BoardSearch::KnownPar), dropping any
  /// earlier list; `told` hears each as it is found, possibly before Find returns.
  void Find(const std::vector<Stage>& stages, Told told);
  /// Drops the list; nothing more is told.
  void Cancel();
  bool IsBusy() const { return runner.IsBusy(); }

 private:
  struct Waiting {
    std::shared_ptr<const Rules::StageRecord> Data;
    std::int32_t Id = 0;
  };

  void Next();

  SearchRunner runner;
  std::deque<Waiting> waiting;
  Told told;
};

}  // namespace Game::Search
