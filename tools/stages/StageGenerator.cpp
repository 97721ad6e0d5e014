#include "tools/stages/StageGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "game/rules/CellKinds.h"
#include "game/stage/StageFileLoader.h"
#include "tools/stages/StageSolver.h"
#include "tools/stages/StageValidator.h"

namespace StageTools {
namespace {

constexpr int MAX_COLUMNS = StageValidator::MAX_COLUMNS;
constexpr int MAX_TOWER_ROWS = StageValidator::MAX_TOWER_ROWS;
constexpr int MAX_GOALS = 3;
// A map no mutation can mend within this many tries is given up for a fresh one.
constexpr int MAX_TRIES = 200;
// Without a better candidate for this long the search starts again from the best it kept.
constexpr int PATIENCE = 400;
// A draft with more situations than the game's own search looks at is no draft for a stage.
constexpr std::size_t MAX_STATES = Game::Rules::BoardSearch::MAX_STATES;

using Map = std::vector<std::string>;

std::string Joined(const Map& map) {
  std::string text;
  for (const std::string& row : map) text += row + '\n';
  return text;
}

int Count(const Map& map, char cell) {
  int count = 0;
  for (const std::string& row : map)
    count += static_cast<int>(std::count(row.begin(), row.end(), cell));
  return count;
}

// Whether the stage's own character stands on ground written as `glyph`.
bool StandsOn(char glyph) {
  const std::optional<Game::Rules::CellKind> kind = Game::Rules::CellKinds::ByGlyph(glyph);
  return kind && !Game::Rules::CellKinds::FallsThrough(*kind, 0);
}

}  // namespace

// Makes fresh maps and mutates them, always from the one random stream of a search.
class StageGenerator::Mutator {
 public:
  Mutator(const Options& options, std::mt19937& random) : options(options), random(random) {}

  Map Fresh() {
    Map map(static_cast<std::size_t>(options.Height),
            std::string(static_cast<std::size_t>(options.Width), '.'));
    map.back() = std::string(map.back().size(), '#');
    std::bernoulli_distribution wall(0.2);
    for (std::size_t r = 0; r + 1 < map.size(); ++r)
      for (char& cell : map[r])
        if (wall(random)) cell = Other();
    Place(map, 'S');
    Place(map, 'G');
    return map;
  }

  Map Mutate(Map map) {
    const int changes = std::uniform_int_distribution<int>(1, 2)(random);
    for (int k = 0; k < changes; ++k) {
      switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
        case 1:
        case 2: {
          char& cell = Cell(map);
          if (cell != 'S' && cell != 'G') cell = cell == '.' ? Other() : '.';
          break;
        }
        case 3:
          Lift(map, 'S');
          Place(map, 'S');
          break;
        case 4:
          if (Count(map, 'G') > 0 && Lift(map, 'G')) Place(map, 'G');
          break;
        default:
          if (Count(map, 'G') < MAX_GOALS && std::bernoulli_distribution(0.5)(random))
            Place(map, 'G');
          else if (Count(map, 'G') > 1)
            Lift(map, 'G');
          break;
      }
    }
    return map;
  }

 private:
  char Other() {
    const std::string& cells = options.Cells;
    return cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(random)];
  }
  char& Cell(Map& map) {
    const auto r = std::uniform_int_distribution<std::size_t>(0, map.size() - 1)(random);
    const auto c = std::uniform_int_distribution<std::size_t>(0, map[r].size() - 1)(random);
    return map[r][c];
  }
  // Puts `what` on an empty cell; the start on one above a wall, as the validator wants it.
  void Place(Map& map, char what) {
    for (int tries = 0; tries < MAX_TRIES; ++tries) {
      const auto r = std::uniform_int_distribution<std::size_t>(0, map.size() - 1)(random);
      const auto c = std::uniform_int_distribution<std::size_t>(0, map[r].size() - 1)(random);
      if (map[r][c] != '.') continue;
      if (what == 'S' && (r + 1 >= map.size() || !StandsOn(map[r + 1][c]))) continue;
      map[r][c] = what;
      return;
    }
  }
  // Takes one `what` away (a random one of them); false when there is none.
  bool Lift(Map& map, char what) {
    std::vector<char*> found;
    for (std::string& row : map)
      for (char& cell : row)
        if (cell == what) found.push_back(&cell);
    if (found.empty()) return false;
    *found[std::uniform_int_distribution<std::size_t>(0, found.size() - 1)(random)] = '.';
    return true;
  }

  const Options& options;
  std::mt19937& random;
};

std::optional<StageGenerator::Draft> StageGenerator::Measure(const Map& map, int cloneLimit,
                                                             const Options& options) {
  if (Count(map, 'S') != 1 || Count(map, 'G') < 1) return std::nullopt;
  const std::string text = "clone_limit = " + std::to_string(cloneLimit) +
                           "\ncamera_offset = [0, 0]\ncamera_size_offset = 0\nmap = \"\"\"\n" +
                           Joined(map) + "\"\"\"\n";
  const Game::Stage::StageFileLoader::StageResult loaded =
      Game::Stage::StageFileLoader::ParseStage(text, "draft");
  if (!loaded.Ok()) return std::nullopt;
  const Game::Stage::StageData& data = loaded.Stage->Data;
  const int below = data.StartBlockIdx - data.Size.x;
  if (below < 0 ||
      Game::Rules::CellKinds::FallsThrough(data.BlockDataList[static_cast<std::size_t>(below)], 0))
    return std::nullopt;

  StageAnalyser::Options analyse;
  analyse.StageId = options.StageId;
  analyse.Walks = options.Walks;
  analyse.Seed = options.Seed;
  analyse.MaxStates = MAX_STATES;
  Draft draft;
  draft.Map = map;
  draft.CloneLimit = cloneLimit;
  draft.Report = StageAnalyser::Analyse(data, analyse);
  if (draft.Report.Par <= 0 || draft.Report.GaveUp) return std::nullopt;
  // Whether the idea is needed: the shortest way without it is longer, or there is none.
  const auto longerWithout = [&](const std::string& forbidden, bool allowLosing) {
    StageSolver::Options solve;
    solve.StageId = options.StageId;
    solve.Forbidden = forbidden;
    solve.AllowLosing = allowLosing;
    solve.MaxStates = MAX_STATES;
    const StageSolver::Result result = StageSolver::Solve(data, solve);
    return !result.GaveUp &&
           (!result.Solution || static_cast<int>(result.Solution->size()) > draft.Report.Par);
  };
  // The game never lets a clear hang on the test that runs while the owner falls out of the
  // stage: a draft needs a shortest solution that ends standing, and is measured along it.
  StageSolver::Options strict;
  strict.StageId = options.StageId;
  strict.AllowMidFallClear = false;
  strict.MaxStates = MAX_STATES;
  const StageSolver::Result standing = StageSolver::Solve(data, strict);
  if (!standing.Solution || static_cast<int>(standing.Solution->size()) != draft.Report.Par)
    return std::nullopt;
  if (*standing.Solution != draft.Report.Solution) {
    analyse.Along = *standing.Solution;
    draft.Report = StageAnalyser::Analyse(data, analyse);
  }
  const std::string& solution = draft.Report.Solution;
  draft.NeedsSwitch = solution.find('S') != std::string::npos && longerWithout("S", true);
  draft.NeedsLoss = longerWithout("", false);
  draft.Score = Score(draft);
  if (draft.Report.Par < options.MinPar) draft.Score -= 3.0 * (options.MinPar - draft.Report.Par);
  return draft;
}

double StageGenerator::Score(const Draft& draft) {
  const StageAnalyser::Report& report = draft.Report;
  const std::string& solution = report.Solution;
  const int steps = static_cast<int>(std::count(solution.begin(), solution.end(), 'L') +
                                     std::count(solution.begin(), solution.end(), 'R'));
  const int others = static_cast<int>(solution.size()) - steps;
  const int walking = steps - (report.Segments - others);
  const double ways = static_cast<double>(std::max<std::uint64_t>(report.ShortestSolutions, 1));
  double score = 3.0 * report.Segments;
  score += ways <= 1.0    ? 6.0
           : ways <= 3.0  ? 4.0
           : ways <= 10.0 ? 1.0
                          : -std::min(6.0, std::log2(ways) - 3.0);
  score += draft.NeedsSwitch ? 4.0 : 0.0;
  score += draft.NeedsLoss ? 4.0 : 0.0;
  score += 12.0 * report.TrapShare();
  score += 6.0 * (1.0 - report.GreedyRate());
  score -= 0.6 * walking + 1.0 * report.Reversals + 0.15 * Count(draft.Map, '#');
  // A hole in the bottom row drops whoever steps in out of the stage: a lesson for a few
  // stages, not a way to make every draft look hard.
  const std::string& bottom = draft.Map.back();
  score -= 1.5 * static_cast<double>(bottom.size() - static_cast<std::size_t>(std::count(
                                                         bottom.begin(), bottom.end(), '#')));
  return score;
}

StageGenerator::Draft StageGenerator::Tidy(Draft draft, const Options& options) {
  // A cell is clutter when the stage plays the same without it: the same shortest solution, no
  // more of them, and the same needs. The bottom row stays: a stage stands on its floor.
  for (std::size_t r = 0; r + 1 < draft.Map.size(); ++r)
    for (std::size_t c = 0; c < draft.Map[r].size(); ++c) {
      const char cell = draft.Map[r][c];
      if (cell == '.' || cell == 'S' || cell == 'G') continue;
      Map map = draft.Map;
      map[r][c] = '.';
      const std::optional<Draft> tidier = Measure(map, draft.CloneLimit, options);
      if (tidier && tidier->Report.Solution == draft.Report.Solution &&
          tidier->Report.ShortestSolutions <= draft.Report.ShortestSolutions &&
          tidier->NeedsSwitch == draft.NeedsSwitch && tidier->NeedsLoss == draft.NeedsLoss)
        draft = *tidier;
    }
  return draft;
}

std::optional<std::vector<StageGenerator::Draft>> StageGenerator::Generate(const Options& given,
                                                                           std::string& error) {
  Options options = given;
  if (!options.From.empty()) {
    options.Height = static_cast<int>(options.From.size());
    options.Width = static_cast<int>(options.From.front().size());
  }
  if (options.Width < 2 || options.Width > MAX_COLUMNS || options.Height < 2 ||
      options.CloneLimit < 0 || options.Height + options.CloneLimit > MAX_TOWER_ROWS) {
    error = "a draft is 2 to " + std::to_string(MAX_COLUMNS) +
            " columns wide, 2 rows high or more, and its rows plus its clone limit are at most " +
            std::to_string(MAX_TOWER_ROWS);
    return std::nullopt;
  }
  if (options.Cells.empty()) options.Cells = "#";
  std::mt19937 random(options.Seed);
  Mutator mutator(options, random);

  std::optional<Draft> current;
  if (!options.From.empty()) {
    current = Measure(options.From, options.CloneLimit, options);
    if (!current) {
      error = "the map to start from is no stage, or one that cannot be cleared";
      return std::nullopt;
    }
  }
  std::map<std::string, Draft> kept;
  const auto keep = [&](const Draft& draft) {
    if (draft.Report.Par < options.MinPar) return;
    kept.emplace(Joined(draft.Map), draft);
  };
  if (current) keep(*current);
  int sinceBetter = 0;
  double bestScore = current ? current->Score : -1e9;
  for (int iteration = 0; iteration < options.Iterations; ++iteration) {
    const double heat = 2.0 * (1.0 - static_cast<double>(iteration) / options.Iterations) + 0.1;
    const Map candidate = current ? mutator.Mutate(current->Map) : mutator.Fresh();
    const std::optional<Draft> draft = Measure(candidate, options.CloneLimit, options);
    if (!draft) continue;
    keep(*draft);
    const double gain = current ? draft->Score - current->Score : 1.0;
    if (gain >= 0.0 || std::bernoulli_distribution(std::exp(gain / heat))(random)) current = draft;
    if (draft->Score > bestScore) {
      bestScore = draft->Score;
      sinceBetter = 0;
    } else if (++sinceBetter > PATIENCE) {
      sinceBetter = 0;
      current.reset();
    }
  }
  // Maps that differ only where nobody goes share their solution: the best of them stands for
  // all.
  std::map<std::string, Draft> bySolution;
  for (auto& [text, draft] : kept) {
    const auto [at, isNew] = bySolution.emplace(draft.Report.Solution, draft);
    if (!isNew && draft.Score > at->second.Score) at->second = std::move(draft);
  }
  std::vector<Draft> drafts;
  for (auto& [solution, draft] : bySolution) drafts.push_back(Tidy(std::move(draft), options));
  std::stable_sort(drafts.begin(), drafts.end(),
                   [](const Draft& a, const Draft& b) { return a.Score > b.Score; });
  if (static_cast<int>(drafts.size()) > options.Keep)
    drafts.resize(static_cast<std::size_t>(std::max(options.Keep, 0)));
  return drafts;
}

std::string StageGenerator::DraftText(const Draft& draft) {
  const StageAnalyser::Report& report = draft.Report;
  char measures[320];
  std::snprintf(measures, sizeof measures,
                "# score %.1f: par %d, %llu shortest solution%s, %d segments, %d reversals, "
                "traps %.1f %%, careful player %.1f %%, greedy player %.1f %%%s%s\n",
                draft.Score, report.Par, static_cast<unsigned long long>(report.ShortestSolutions),
                report.ShortestSolutions == 1 ? "" : "s", report.Segments, report.Reversals,
                100.0 * report.TrapShare(), 100.0 * report.CarefulRate(),
                100.0 * report.GreedyRate(), draft.NeedsSwitch ? ", needs switching" : "",
                draft.NeedsLoss ? ", needs a loss" : "");
  return std::string(
             "# A draft from stackstep-stages generate: name its idea, write its note,\n"
             "# frame it with 'stackstep-stages show', then validate it.\n") +
         measures + "clone_limit = " + std::to_string(draft.CloneLimit) + "\nsolution = \"" +
         report.Solution + "\"\nmap = \"\"\"\n" + Joined(draft.Map) + "\"\"\"\n";
}

}  // namespace StageTools
