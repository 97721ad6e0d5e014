/*
 * Answers the game's questions about a board by running a breadth-first search to its end and
 * reading what it found. Solve is the shared route: the next press, the dead-end test and the par
 * each start one with default options, while Explore asks the same kind of run for its graph. Only
 * pars are kept between calls, in one map keyed by what the stage contains.
 */
#include "game/rules/BoardSearch.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "game/rules/SearchRun.h"
#include "game/rules/UndoCount.h"

namespace Game::Rules {

namespace {

// What makes two stages play alike: the cells, the start, the goals, the clone limit and
// whether the switch button exists.
std::string StageKey(const StageRecord& data, int stageId) {
  // The separators keep neighbouring numbers apart: a 3 by 4 stage with clone limit 2, start 5 and
  // a switch button begins "3x4:2:5:S:".
  std::string key = std::to_string(data.Size.x) + 'x' + std::to_string(data.Size.y) + ':' +
                    std::to_string(data.CloneLimit) + ':' + std::to_string(data.StartBlockIdx) +
                    ':' + (data.HasSwitchButton(stageId) ? 'S' : '-') + ':';
  for (const CellKind block : data.BlockDataList)
    key.push_back(static_cast<char>('0' + static_cast<int>(block)));
  // The comma keeps goals 1 and 12 apart from 11 and 2. The same goals in another order make
  // another key, which costs a second search but no wrong par.
  for (const std::int32_t goal : data.GoalBlockIdxList) key += ',' + std::to_string(goal);
  return key;
}

}  // namespace

BoardSearch::Result BoardSearch::Solve(const Board& from, const Options& options) {
  SearchRun run(from, options);
  run.Finish();
  return run.Result();
}

std::optional<Action> BoardSearch::NextAction(const Board& from) {
  const Result result = Solve(from);
  // A cleared board has a solution without presses, so it must be turned away before front() is
  // read.
  if (!result.Solution || result.Solution->empty()) return std::nullopt;
  return result.Solution->front();
}

bool BoardSearch::IsDeadEnd(const Board& from) {
  if (from.IsCleared()) return false;
  const Result result = Solve(from);
  return !result.Solution && !result.GaveUp;
}

int BoardSearch::UndosToClearable(const std::vector<Board>& history) {
  UndoCount count(history);
  while (!count.Step(UINT64_MAX)) {
  }
  return count.Result();
}

std::map<std::string, int>& BoardSearch::KnownPars() {
  static std::map<std::string, int> known;
  return known;
}

int BoardSearch::Par(const StageRecord& data, int stageId) {
  // A remembered -1 counts as known too, so a stage without a solution is not searched again.
  if (const std::optional<int> known = KnownPar(data, stageId)) return *known;
  return RememberPar(data, stageId, Solve(Board::Start(data, stageId)));
}

std::optional<int> BoardSearch::KnownPar(const StageRecord& data, int stageId) {
  const auto& known = KnownPars();
  const auto it = known.find(StageKey(data, stageId));
  if (it == known.end()) return std::nullopt;
  return it->second;
}

int BoardSearch::RememberPar(const StageRecord& data, int stageId, const Result& fromStart) {
  const int par = fromStart.Solution ? static_cast<int>(fromStart.Solution->size()) : -1;
  KnownPars().insert_or_assign(StageKey(data, stageId), par);
  return par;
}

BoardSearch::Graph BoardSearch::Explore(const Board& from, const Options& options) {
  SearchRun run(from, options, true);
  run.Finish();
  return run.TakeGraph();
}

bool BoardSearch::ClearsOnlyMidFall(const Turn& turn) {
  // A press is never taken on a cleared board, so a cleared board after it was cleared by it.
  if (turn.Phases.empty() || !turn.Phases.back().After.IsCleared()) return false;
  const auto& last = turn.Phases.back().Events;
  // A clear found in an earlier phase leaves the board cleared but no Clear event in the last one.
  return std::none_of(last.begin(), last.end(),
                      [](const Event& event) { return event.Kind == EventKind::Clear; });
}

}  // namespace Game::Rules
