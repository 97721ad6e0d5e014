#include "game/search/PendingPars.h"

#include <utility>

#include "game/rules/BoardSearch.h"

namespace Game::Search {

void PendingPars::Find(const std::vector<Stage>& stages, Told onTold) {
  Cancel();
  told = std::move(onTold);
  // Copied now: the list outlives whatever the screen read the stages from.
  for (const Stage& stage : stages)
    if (stage.Data && !Rules::BoardSearch::KnownPar(*stage.Data, stage.Id))
      waiting.push_back({std::make_shared<const Rules::StageRecord>(*stage.Data), stage.Id});
  Next();
}

void PendingPars::Cancel() {
  runner.Cancel();
  waiting.clear();
}

void PendingPars::Next() {
  while (!waiting.empty() && !runner.IsBusy()) {
    const Waiting next = std::move(waiting.front());
    waiting.pop_front();
    // Two entries of one content (or another screen's search) may have told it meanwhile.
    if (const auto known = Rules::BoardSearch::KnownPar(*next.Data, next.Id)) {
      if (told) told(next.Id, *known);
      continue;
    }
    runner.StartPar(next.Data, next.Id, [this, id = next.Id](int par) {
      if (told) told(id, par);
      Next();
    });
  }
}

}  // namespace Game::Search
