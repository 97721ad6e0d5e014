#pragma once
#include <cstdint>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"

namespace Game::Rules {

/// How often three kinds of player clear a stage, walking its explored graph: one pressing at
/// random; a careful one (at random, but never a press after which the characters and the clones
/// left are fewer than the goals); a greedy one (a press that fills one more goal when there is
/// one, else a step towards the nearest empty goal, else a clone when it is taken, else anything
/// that changes the situation). The editor's figures and the stage tool's `analyse` both walk
/// here, so the two always agree.
struct PlayerWalks {
  /// Walks per player, each of WalkFactor times par presses, from a fixed seed: the same stage
  /// always gets the same figures.
  struct Options {
    int Walks = 1000;
    int WalkFactor = 3;
    std::uint32_t Seed = 12;
  };

  /// What the greedy player needs of each situation beyond the graph's own figures, gathered in
  /// the graph's order: hand Record to the search's OnReached.
  struct Seen {
    std::vector<std::uint8_t> GoalsHeld;
    std::vector<std::int8_t> Towards;

    void Record(const Board& board);
  };

  int Walks = 0;
  int RandomCleared = 0;
  int CarefulCleared = 0;
  int GreedyCleared = 0;

  /// `seen` holds every node of `graph`; `par` is its shortest clear (nothing is walked when
  /// negative); `goals` the stage's goal count.
  static PlayerWalks Of(const BoardSearch::Graph& graph, const Seen& seen, int par, int goals,
                        const Options& options);
};

}  // namespace Game::Rules
