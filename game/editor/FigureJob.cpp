/*
 * Lets a search runner drive StageFigures, turning its work units into whole situations.
 */
#include "game/editor/FigureJob.h"

#include <algorithm>
#include <utility>

namespace Game::Editor {

FigureJob::FigureJob(const Stage::StageData& data, int stageId, Answer onAnswer)
    : figures(data, stageId), answer(std::move(onAnswer)) {}

bool FigureJob::Step(std::uint64_t work) {
  // The floor of 1 here prevents a division by zero; the one below lets a budget smaller than one
  // situation still advance.
  const std::uint64_t perSituation = std::max<std::uint64_t>(1, figures.WorkPerSituation());
  return figures.Step(static_cast<std::size_t>(std::max<std::uint64_t>(1, work / perSituation)));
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
