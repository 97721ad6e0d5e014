#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/SituationSet.h"

namespace Game::Rules {

/// One breadth-first search from a board, run a slice at a time so that it can share a frame
/// with drawing or run on a thread of its own (it touches nothing outside itself). Seen
/// situations are kept as compact keys; whole boards only along the frontier, the situations
/// found but not yet expanded. It ends at the first clear (unless it keeps the graph), when
/// nothing is left to see, or at the first limit of its options.
class SearchRun {
 public:
  /// `keepGraph` records every situation and every taken press for Graph (and then the search
  /// does not stop at a clear).
  SearchRun(const Board& from, const BoardSearch::Options& options, bool keepGraph = false);

  /// Expands situations until about `work` grid cells' worth of boards have been played (a
  /// press costs the board's cell count, which is what its time goes by), or the search ends.
  /// True once it has ended.
  bool Step(std::uint64_t work);
  /// Expands until the end.
  void Finish() {
    while (!Step(UINT64_MAX)) {
    }
  }
  bool IsDone() const { return done; }
  /// The work of every Step so far, in Step's measure.
  std::uint64_t Worked() const { return worked; }

  /// The answer so far; final once IsDone.
  BoardSearch::Result Result() const;
  /// The graph of what was seen (empty unless keepGraph).
  BoardSearch::Graph TakeGraph() { return std::move(graph); }
  /// The bytes the search holds now: the seen set, the frontier's boards and the graph.
  std::size_t Bytes() const;
  /// A board's bytes on the heap, as the frontier counts them.
  static std::size_t BoardBytes(const Board& board);

 private:
  struct Open {
    Board State;
    std::uint32_t Id = 0;
  };

  /// Records the situation `state` reached by `via` from `parent`; false when the search ends.
  bool Reach(Board&& state, std::uint32_t parent, Action via);
  void Stop(BoardSearch::Limit limit);

  BoardSearch::Options options;
  bool keepGraph = false;
  std::uint32_t clearedId = SituationSet::NONE;
  SituationSet seen;
  std::deque<Open> frontier;
  std::size_t frontierBytes = 0;
  std::size_t peakBytes = 0;
  std::uint64_t worked = 0;
  BoardSearch::Graph graph;
  BoardSearch::Limit limit = BoardSearch::Limit::None;
  bool done = false;
};

}  // namespace Game::Rules
