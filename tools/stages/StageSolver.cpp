/*
 * Turns a stage's data and id into a start board, hands it to BoardSearch, and copies the outcome
 * into the plain results the tools print, with each press written as a letter.
 */
#include "tools/stages/StageSolver.h"

#include <algorithm>

namespace StageTools {

using Game::Rules::Board;
using Game::Rules::BoardSearch;

StageSolver::Result StageSolver::Solve(const Game::Stage::StageData& data, const Options& options) {
  return Solve(Board::Start(data, options.StageId), options);
}

StageSolver::Result StageSolver::Solve(const Board& start, const Options& options) {
  const BoardSearch::Result search = BoardSearch::Solve(start, options);
  Result result;
  result.StatesExplored = search.States;
  result.GaveUp = search.GaveUp;
  result.Stopped = search.Stopped;
  result.PeakBytes = search.PeakBytes;
  if (search.Solution) {
    // Engaging the empty string first keeps a start that needs no presses distinct from a stage
    // without a solution.
    result.Solution.emplace();
    for (const Game::Rules::Action action : *search.Solution)
      result.Solution->push_back(static_cast<char>(action));
  }
  return result;
}

StageSolver::Reach StageSolver::Explore(const Game::Stage::StageData& data,
                                        const Options& options) {
  Reach reach;
  // The copy keeps only the base options, so StageId goes to Board::Start separately; an OnReached
  // set by the caller is replaced here.
  BoardSearch::Options watched = options;
  watched.OnReached = [&reach](const Board& board) {
    reach.HighestRow = std::max(reach.HighestRow, board.HighestCharacterRow());
  };
  const BoardSearch::Graph graph =
      BoardSearch::Explore(Board::Start(data, options.StageId), watched);
  reach.States = graph.Nodes.size();
  reach.GaveUp = graph.GaveUp;
  reach.Stopped = graph.Stopped;
  return reach;
}

}  // namespace StageTools
