/*
 * Plays three simulated players over an explored graph and counts how many of their walks end on a
 * cleared node. Record notes the goals held and the way to the nearest empty goal for one board;
 * Of reads those notes by node index, so boards must be recorded once each, in node order. All
 * three players share Walk and differ only in the function that picks the next press.
 */
#include "game/rules/PlayerWalks.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <random>

namespace Game::Rules {

namespace {

using Graph = BoardSearch::Graph;

int GoalsHeld(const Board& board) {
  int held = 0;
  for (const std::int32_t goal : board.Data().GoalBlockIdxList)
    if (board.EntryAt(board.StateIdxByOriginIdx(goal)) >= 0) ++held;
  return held;
}

// The step (-1 or +1) towards the empty goal nearest the owner, 0 when it stands right below or
// above it or there is no owner.
int TowardsNearestGoal(const Board& board) {
  const int owner = board.OwnerCell();
  if (owner < 0) return 0;
  const int width = board.Width();
  int best = std::numeric_limits<int>::max();
  int step = 0;
  for (const std::int32_t goal : board.Data().GoalBlockIdxList) {
    const int cell = board.StateIdxByOriginIdx(goal);
    if (board.EntryAt(cell) >= 0) continue;
    const int dx = cell % width - owner % width;
    const int distance = std::abs(dx) + std::abs(cell / width - owner / width);
    // With width 7, owner cell 23 (row 3, column 2) and goal cell 12 (row 1, column 5) give dx 3,
    // distance 5 and step +1. On a tie the goal listed first stays.
    if (distance < best) {
      best = distance;
      step = dx == 0 ? 0 : (dx < 0 ? -1 : 1);
    }
  }
  return step;
}

// One player: given the node it stands on, the index into Next of its press, or -1 to stop.
template <typename Choose>
int Walk(const Graph& graph, int presses, std::mt19937& random, Choose choose) {
  std::size_t at = 0;
  for (int press = 0; press < presses && !graph.Nodes[at].Cleared; ++press) {
    const int pick = choose(at, random);
    if (pick < 0) break;
    at = graph.Next(at)[static_cast<std::size_t>(pick)].To;
  }
  // Tested after the loop, so a clear made by the last allowed press counts, as does a start that
  // is already cleared.
  return graph.Nodes[at].Cleared ? 1 : 0;
}

int PickOne(const std::vector<int>& among, std::mt19937& random) {
  if (among.empty()) return -1;
  std::uniform_int_distribution<std::size_t> pick(0, among.size() - 1);
  return among[pick(random)];
}

}  // namespace

void PlayerWalks::Seen::Record(const Board& board) {
  // The count is capped to fit its byte. Rules:: is needed because the member GoalsHeld hides the
  // function here.
  GoalsHeld.push_back(static_cast<std::uint8_t>(std::min(Rules::GoalsHeld(board), 255)));
  Towards.push_back(static_cast<std::int8_t>(TowardsNearestGoal(board)));
}

PlayerWalks PlayerWalks::Of(const Graph& graph, const Seen& seen, int par, int goals,
                            const Options& options) {
  PlayerWalks walks;
  // Without a par there is no walk length, and notes that do not match the nodes one to one cannot
  // be indexed by them.
  if (par < 0 || seen.GoalsHeld.size() != graph.Nodes.size()) return walks;
  const auto& nodes = graph.Nodes;
  const int presses = options.WalkFactor * par;
  walks.Walks = options.Walks;
  // One stream per player, so that each figure stays put when another player changes.
  std::mt19937 random(options.Seed);
  std::mt19937 careful(options.Seed + 1);
  std::mt19937 greedy(options.Seed + 2);
  std::vector<int> among;
  // Leaves out presses that lead back to the same node, since they would spend a press on nothing.
  const auto anyChange = [&](std::size_t at) {
    among.clear();
    const auto next = graph.Next(at);
    for (std::size_t k = 0; k < next.size(); ++k)
      if (next[k].To != at) among.push_back(static_cast<int>(k));
  };
  for (int walk = 0; walk < options.Walks; ++walk) {
    walks.RandomCleared += Walk(graph, presses, random, [&](std::size_t at, std::mt19937& r) {
      among.clear();
      for (std::size_t k = 0; k < graph.Next(at).size(); ++k) among.push_back(static_cast<int>(k));
      return PickOne(among, r);
    });
    walks.CarefulCleared += Walk(graph, presses, careful, [&](std::size_t at, std::mt19937& r) {
      among.clear();
      const auto next = graph.Next(at);
      for (std::size_t k = 0; k < next.size(); ++k) {
        const Graph::Node& after = nodes[next[k].To];
        // With 3 goals, a node with 2 characters and 1 clone left is kept, one with 2 and 0 is
        // not. When no press qualifies, PickOne gives -1 and the walk stops uncleared.
        if (after.Cleared || after.Live + after.ClonesLeft >= goals)
          among.push_back(static_cast<int>(k));
      }
      return PickOne(among, r);
    });
    walks.GreedyCleared += Walk(graph, presses, greedy, [&](std::size_t at, std::mt19937& r) {
      const auto next = graph.Next(at);
      const int held = seen.GoalsHeld[at];
      among.clear();
      // A press that fills more goals than are held now comes before any other; several such are
      // drawn from at random.
      for (std::size_t k = 0; k < next.size(); ++k)
        if (seen.GoalsHeld[next[k].To] > held) among.push_back(static_cast<int>(k));
      if (!among.empty()) return PickOne(among, r);
      const int step = seen.Towards[at];
      const Action towards = step < 0 ? Action::Left : Action::Right;
      // A step of 0 matches nothing here, nor does a press that changes nothing, so both go on to
      // cloning.
      for (std::size_t k = 0; k < next.size(); ++k)
        if (step != 0 && next[k].Via == towards && next[k].To != at) return static_cast<int>(k);
      // Held back, or right under the goal: build up.
      for (std::size_t k = 0; k < next.size(); ++k)
        if (next[k].Via == Action::Clone) return static_cast<int>(k);
      anyChange(at);
      return PickOne(among, r);
    });
  }
  return walks;
}

}  // namespace Game::Rules
