#include "game/editor/FigureJob.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"

namespace Game::Editor {

FigureJob::FigureJob(const Stage::StageData& data, int stageId, Answer onAnswer)
    : figures(data, stageId), answer(std::move(onAnswer)) {
  const Rules::Board start(data, stageId);
  workPerSituation =
      std::max<std::uint64_t>(1, static_cast<std::uint64_t>(start.Width() * start.Height()) *
                                     std::size(Rules::BoardSearch::ACTIONS));
}

bool FigureJob::Step(std::uint64_t work) {
  return figures.Step(
      static_cast<std::size_t>(std::max<std::uint64_t>(1, work / workPerSituation)));
}

void FigureJob::Deliver(bool outOfTime) {
  StageFigures::Report report = figures.Result();
  if (outOfTime) {
    report = {};
    report.GaveUp = true;
  }
  if (answer) answer(report);
}

}  // namespace Game::Editor
