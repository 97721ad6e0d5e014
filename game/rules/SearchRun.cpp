/*
 * Explores the situations reachable from a board breadth-first, a budget of work at a time. The
 * constructor enters the start as id 0; Step takes the oldest open board, plays each permitted
 * press on a copy and passes the outcome to Reach, which stores new situations and queues those
 * not cleared. Ids are handed out in the order of discovery, so with a kept graph an id is also an
 * index into its nodes. Result follows parents back from the first clear.
 */
#include "game/rules/SearchRun.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Game::Rules {

namespace {

// What a heap block costs beyond what was asked for.
constexpr std::size_t ALLOCATION_OVERHEAD = 16;

// Live and ClonesLeft are held in a byte each, so larger counts stop at 255 instead of wrapping
// (300 would otherwise read as 44).
BoardSearch::Graph::Node NodeOf(const Board& board, std::int32_t depth, std::uint32_t parent,
                                Action via) {
  BoardSearch::Graph::Node node;
  node.Depth = depth;
  node.Parent = parent;
  node.Via = via;
  node.Cleared = board.IsCleared();
  node.Live = static_cast<std::uint8_t>(std::min(board.LiveCount(), 255));
  node.ClonesLeft = static_cast<std::uint8_t>(std::clamp(board.LeftCloneNum(), 0, 255));
  return node;
}

bool IsAllowed(const BoardSearch::Options& options, Action action) {
  return options.Forbidden.find(static_cast<char>(action)) == std::string::npos;
}

}  // namespace

SearchRun::SearchRun(const Board& from, const BoardSearch::Options& options, bool keepGraph)
    : options(options), keepGraph(keepGraph) {
  // The start's parent is NONE, which is what ends the walk in Result; its press is only a filler
  // that is never read there.
  seen.Add(from.Key(), SituationSet::NONE, Action::Left);
  if (keepGraph) graph.Nodes.push_back(NodeOf(from, 0, 0, Action::Left));
  if (this->options.OnReached) this->options.OnReached(from);
  // A start already cleared is not queued, and Result then gives a solution of no presses.
  if (from.IsCleared()) {
    clearedId = 0;
    done = true;
  } else {
    frontierBytes += BoardBytes(from);
    frontier.push_back({from, 0});
  }
  peakBytes = Bytes();
}

std::size_t SearchRun::BoardBytes(const Board& board) {
  return sizeof(Open) + 2 * ALLOCATION_OVERHEAD +
         // Each cell's character, ground kind and ground state.
         static_cast<std::size_t>(board.Width() * board.Height()) *
             (sizeof(std::int16_t) + sizeof(CellKind) + sizeof(std::uint8_t)) +
         board.EntryCells().size() * sizeof(std::int16_t);
}

// Graph vectors count by capacity, since reserved room takes memory too.
std::size_t SearchRun::Bytes() const {
  return seen.Bytes() + frontierBytes + graph.Nodes.capacity() * sizeof(BoardSearch::Graph::Node) +
         graph.Links.capacity() * sizeof(BoardSearch::Graph::Link);
}

// The budget is looked at only between boards, so one board's presses are never split over two
// calls and a call may overshoot. With work 250 and boards of 100 cells allowing three presses,
// the first board spends 300 and the call then returns false.
bool SearchRun::Step(std::uint64_t work) {
  std::uint64_t spent = 0;
  while (!done && !frontier.empty()) {
    if (spent >= work) {
      worked += spent;
      return false;
    }
    // Taken off the frontier first: what it reaches goes onto the same queue.
    const Open open = std::move(frontier.front());
    frontier.pop_front();
    frontierBytes -= BoardBytes(open.State);
    const Board& at = open.State;
    const auto cost = static_cast<std::uint64_t>(at.Width() * at.Height());
    // All presses of one board are played before the next board is taken, so its links lie side by
    // side and a first index with a count describes them.
    const auto firstLink = static_cast<std::uint32_t>(graph.Links.size());
    for (const Action action : BoardSearch::ACTIONS) {
      if (!IsAllowed(options, action) || !at.IsEnabled(action)) continue;
      // Charged for every press played, even one whose outcome is then discarded.
      spent += cost;
      Board state = at;
      if (options.AllowMidFallClear) {
        state.Play(action);
      } else if (BoardSearch::ClearsOnlyMidFall(state.Apply(action))) {
        continue;
      }
      if (!options.AllowLosing && state.LiveCount() < at.LiveCount()) continue;
      if (!Reach(std::move(state), open.Id, action)) break;
    }
    if (keepGraph) {
      // Looked up only after the presses: Reach appends to the nodes, which may move them and
      // would leave an earlier reference dangling.
      BoardSearch::Graph::Node& node = graph.Nodes[open.Id];
      node.FirstLink = firstLink;
      node.LinkCount = static_cast<std::uint8_t>(graph.Links.size() - firstLink);
    }
  }
  worked += spent;
  done = true;
  return true;
}

// A situation already known gains only a link. A new one is checked against the limits, then
// stored, reported and queued, in that order, because queueing moves the board away.
bool SearchRun::Reach(Board&& state, std::uint32_t parent, Action via) {
  const std::string key = state.Key();
  std::uint32_t id = seen.Find(key);
  if (id == SituationSet::NONE) {
    // Given up only when there is more to see than a limit allows, so a search that saw
    // everything within them still answers.
    if (seen.Size() >= options.MaxStates) {
      Stop(BoardSearch::Limit::States);
      return false;
    }
    const bool cleared = state.IsCleared();
    // A cleared board adds no frontier bytes, as it is never expanded.
    const std::size_t grows = key.size() + 32 + (cleared ? 0 : BoardBytes(state));
    if (Bytes() + grows > options.MaxBytes) {
      Stop(BoardSearch::Limit::Memory);
      return false;
    }
    id = seen.Add(key, parent, via).Id;
    if (options.OnReached) options.OnReached(state);
    if (keepGraph) graph.Nodes.push_back(NodeOf(state, graph.Nodes[parent].Depth + 1, parent, via));
    if (cleared) {
      // Boards are expanded in order of depth, so the first clear found is a shortest one; later
      // clears must not replace it.
      if (clearedId == SituationSet::NONE) clearedId = id;
      // A solve wants the path to the first clear and nothing more.
      if (!keepGraph) {
        done = true;
        return false;
      }
    } else {
      frontierBytes += BoardBytes(state);
      frontier.push_back({std::move(state), id});
    }
    peakBytes = std::max(peakBytes, Bytes());
  }
  if (keepGraph) graph.Links.push_back({via, id});
  return true;
}

void SearchRun::Stop(BoardSearch::Limit reached) {
  limit = reached;
  done = true;
  graph.GaveUp = true;
  graph.Stopped = reached;
}

BoardSearch::Result SearchRun::Result() const {
  BoardSearch::Result result;
  result.States = seen.Size();
  result.Stopped = limit;
  result.GaveUp = limit != BoardSearch::Limit::None;
  result.PeakBytes = peakBytes;
  // A search that gave up offers no solution, even if a kept graph had already met a clear.
  if (!done || result.GaveUp || clearedId == SituationSet::NONE) return result;
  std::vector<Action> path;
  // For a clear 7 reached from 3, itself reached from the start 0, this collects the presses into
  // 7 and then 3, hence the reversal.
  for (std::uint32_t id = clearedId; seen.Parent(id) != SituationSet::NONE; id = seen.Parent(id))
    path.push_back(seen.Via(id));
  std::reverse(path.begin(), path.end());
  result.Solution = std::move(path);
  return result;
}

}  // namespace Game::Rules
