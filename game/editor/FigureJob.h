#pragma once
#include <cstdint>
#include <functional>

#include "game/editor/StageFigures.h"
#include "game/search/SearchJob.h"
#include "game/stage/StageData.h"

namespace Game::Editor {

/// A stage's figures as a search runner's job: worked out on a copy of the stage, delivered once.
class FigureJob : public Search::SearchJob {
 public:
  using Answer = std::function<void(const StageFigures::Report&)>;

  /// The figures of a copy of `data`, played with the switch button of `stageId`.
  FigureJob(const Stage::StageData& data, int stageId, Answer answer);

  bool Step(std::uint64_t work) override;
  /// Figures out of time are too large to check.
  void Deliver(bool outOfTime) override;

 private:
  StageFigures figures;
  Answer answer;
};

}  // namespace Game::Editor
