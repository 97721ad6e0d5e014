#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/stages/StageAnalyser.h"

namespace StageTools {

/// Searches for stage drafts: from a seed it mutates small maps, solves and measures each one and
/// keeps the best by a score that asks for a plan rather than a walk (see Score). Every draft it
/// returns fits the validator's limits and can be cleared, and is tidied of cells that change
/// nothing. An author still names its idea, writes
/// its note and frames it.
class StageGenerator {
 public:
  struct Options {
    std::uint32_t Seed = 1;
    int Width = 6;
    int Height = 4;
    int CloneLimit = 2;
    /// Played as this stage id (the switch button exists above stage 3).
    int StageId = 4;
    /// Candidates made and measured in all.
    int Iterations = 2000;
    /// Drafts returned, best first, no two with the same map.
    int Keep = 5;
    /// Shortest solutions shorter than this are not kept.
    int MinPar = 6;
    /// Letters the drafts' cells are drawn from besides '.', 'S' and 'G'.
    std::string Cells = "#";
    /// A map to start from (rows top to bottom) instead of a random one; it sets the size.
    std::vector<std::string> From;
    /// Walks per player when a candidate is measured; fewer than the analyser's, for speed.
    int Walks = 200;
  };

  struct Draft {
    /// Rows top to bottom, as a stage file's map.
    std::vector<std::string> Map;
    int CloneLimit = 0;
    StageAnalyser::Report Report;
    bool NeedsSwitch = false;
    bool NeedsLoss = false;
    double Score = 0.0;
  };

  /// Fails (nullopt, with the reason) when the size or the clone limit breaks the validator's
  /// limits or the starting map is not a stage.
  static std::optional<std::vector<Draft>> Generate(const Options& options, std::string& error);
  /// The measured draft of `map`, or nullopt when it is no stage or cannot be cleared.
  static std::optional<Draft> Measure(const std::vector<std::string>& map, int cloneLimit,
                                      const Options& options);
  /// Segments, one or few shortest solutions, a switch or a loss the stage needs, traps and a
  /// greedy player that fails earn points; walking beyond the segments, reversals, walls and
  /// holes in the bottom row cost some.
  static double Score(const Draft& draft);
  /// The draft with every cell that changes nothing (the same shortest solution, no more of
  /// them, the same needs) emptied: the search leaves walls where nobody goes.
  static Draft Tidy(Draft draft, const Options& options);
  /// The draft as a stage file without camera keys or note, its measures as comments.
  static std::string DraftText(const Draft& draft);

 private:
  class Mutator;
};

}  // namespace StageTools
