/*
 * Gathers the problems of a stage file or a whole catalogue as a list of issues, each an error or
 * a warning. ValidateFile first decides which kind of file it has, loads it, turns the loader's
 * errors into issues and then runs CheckStage on what loaded. CheckStage replays the recorded
 * solution, and only when that works compares it with the solver's; size, start and camera are
 * checked either way. A catalogue gets a further pass that compares its stages with each other,
 * which needs their order and the world sizes. Ids are places in the catalogue counted from 1.
 */
#include "tools/stages/StageValidator.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cstdio>

#include "engine/core/PrintableText.h"
#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/CellKinds.h"
#include "game/stage/CameraFraming.h"
#include "tools/stages/StageAnalyser.h"
#include "tools/stages/StageSolver.h"

namespace StageTools {
namespace {

using Game::Stage::CameraFraming;
using Game::Stage::StageFileLoader;

// Used when no catalogue gives the stage a place, so that a loose draft is still checked with the
// switch button present.
constexpr int STAND_IN_STAGE_ID = 4;

StageValidator::Issue FromLoader(const StageFileLoader::Error& error) {
  return {error.Path, error.Line, error.Reason, false};
}

// A draft meets its first missing camera key here; the way to the values goes with it, once.
void AddLoaderErrors(const std::vector<StageFileLoader::Error>& errors,
                     std::vector<StageValidator::Issue>& issues) {
  bool hinted = false;
  for (const StageFileLoader::Error& error : errors) {
    issues.push_back(FromLoader(error));
    if (!hinted && error.Reason.starts_with("missing key 'camera")) {
      hinted = true;
      issues.push_back({error.Path, 0,
                        "'stackstep-stages show " + error.Path + "' suggests the camera keys",
                        true});
    }
  }
}

// Swallows the parse error because the callers only ask a question of the file. IsCatalogue then
// answers no, so ValidateFile passes a broken file to the stage loader, whose errors are the ones
// reported.
std::optional<toml::table> ParseQuietly(const std::filesystem::path& path) {
  try {
    return toml::parse_file(path.string());
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
}

// Uses %g to drop trailing zeros, so 0.5 is suggested as 0.5 and not as 0.500000, ready to paste
// into the stage file.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

constexpr int MAX_COLUMNS = StageValidator::MAX_COLUMNS;
constexpr int MAX_TOWER_ROWS = StageValidator::MAX_TOWER_ROWS;
// Later stages lean on switching: of stages 10 to 18, at least this many need it.
constexpr int FIRST_LONG_STAGE = 10;
constexpr int LAST_LONG_STAGE = 18;
constexpr int MIN_SWITCHING_STAGES = 6;
// A stage counts towards MIN_SWITCHING_STAGES only if its recorded solution also has at least this
// many presses.
constexpr std::size_t LONG_SOLUTION = 10;

void CheckFits(const StageFileLoader::StageFile& stage, std::vector<StageValidator::Issue>& issues);
void CheckShortestAndPlain(const StageFileLoader::StageFile& stage, int stageId,
                           std::vector<StageValidator::Issue>& issues);
void CheckCatalogueOrder(const std::filesystem::path& path,
                         const std::vector<StageFileLoader::StageFile>& stages,
                         const std::vector<int>& worldSizes,
                         std::vector<StageValidator::Issue>& issues);

// Cells are numbered row by row from the bottom, so the cell below is one stage width less. In a
// stage 6 wide, start 8 looks at cell 2, while start 3 gives -3: the bottom row has nothing under
// it and the answer is false.
bool StandsOnSomething(const Game::Stage::StageData& data) {
  const int below = data.StartBlockIdx - data.Size.x;
  return below >= 0 && !Game::Rules::CellKinds::FallsThrough(
                           data.BlockDataList[static_cast<std::size_t>(below)], 0);
}

}  // namespace

// Escapes the finished text as a whole, because both the path and the reason can carry characters
// taken from a file. A line of 0 means the issue belongs to no particular line and is left out.
std::string StageValidator::Issue::Message() const {
  std::string text = Path;
  if (Line > 0) {
    text += ":" + std::to_string(Line);
  }
  return Engine::PrintableText::Escape(text + ": " + (IsWarning ? "warning: " : "") + Reason);
}

bool StageValidator::HasErrors(const std::vector<Issue>& issues) {
  return std::any_of(issues.begin(), issues.end(), [](const Issue& i) { return !i.IsWarning; });
}

bool StageValidator::IsCatalogue(const std::filesystem::path& path) {
  const std::optional<toml::table> table = ParseQuietly(path);
  return table && table->contains("stages");
}

// Matches on the bare file name, so a list entry has to be written without a folder. The third
// entry yields id 3; if a name is listed twice, the first place counts.
int StageValidator::StageIdOf(const std::filesystem::path& path) {
  const std::filesystem::path catalogue = path.parent_path() / "catalogue.toml";
  const std::optional<toml::table> table = ParseQuietly(catalogue);
  if (!table) {
    return STAND_IN_STAGE_ID;
  }
  const toml::array* stages = table->get_as<toml::array>("stages");
  if (stages == nullptr) {
    return STAND_IN_STAGE_ID;
  }
  const std::string name = path.filename().string();
  for (std::size_t i = 0; i < stages->size(); ++i) {
    // An entry that is not a string gives an empty optional, which equals no name, so it is passed
    // over but still takes up a place in the numbering.
    if ((*stages)[i].value<std::string>() == name) {
      return static_cast<int>(i) + 1;
    }
  }
  return STAND_IN_STAGE_ID;
}

std::vector<StageValidator::Issue> StageValidator::CheckStage(
    const StageFileLoader::StageFile& stage, int stageId) {
  std::vector<Issue> issues;
  auto add = [&](int line, std::string reason, bool warning) {
    issues.push_back({stage.Path, line, std::move(reason), warning});
  };
  const Game::Stage::StageData& data = stage.Data;

  if (!stage.Note) {
    add(0, "missing key 'note' (a one-line design note)", false);
  } else if (stage.Note->empty()) {
    add(stage.NoteLine, "'note' is empty", false);
  }
  if (!stage.Solution) {
    add(0, "missing key 'solution' (the shortest solution, letters L R C S)", false);
  } else {
    Game::Rules::Board board = Game::Rules::Board::Start(data, stageId);
    const std::string& solution = *stage.Solution;
    std::size_t taken = 0;
    // Pressing one letter at a time shows where the replay stops. If the third press of RRCL is
    // refused, taken stays 2 and the message below names press 3.
    while (taken < solution.size() && board.Replay(solution.substr(taken, 1))) {
      ++taken;
    }
    if (taken < solution.size() && !board.IsCleared()) {
      add(stage.SolutionLine,
          "the recorded solution's press " + std::to_string(taken + 1) + " ('" +
              std::string(1, solution[taken]) + "') is not possible there (stage id " +
              std::to_string(stageId) + ")",
          false);
    } else if (taken < solution.size()) {
      // The refused press met a board that was already cleared, so the letters before it are a
      // working solution and only the tail is wrong.
      add(stage.SolutionLine,
          "the recorded solution clears the stage after " + std::to_string(taken) +
              " presses; the rest is never pressed",
          false);
    } else if (!board.IsCleared()) {
      add(stage.SolutionLine, "the recorded solution does not clear the stage", false);
    } else {
      // Reached only when every letter was taken and the board is cleared; the function relies on
      // this when it turns letters into actions without checking them.
      CheckShortestAndPlain(stage, stageId, issues);
    }
  }
  CheckFits(stage, issues);
  // Compares against a list of exactly one cell, so a stage with further goals besides the start
  // does not trigger the warning.
  if (data.GoalBlockIdxList == std::vector<std::int32_t>{data.StartBlockIdx}) {
    add(stage.MapLine, "the start is the only goal, so the stage is cleared at once", true);
  }
  if (!StandsOnSomething(data)) {
    add(stage.MapLine, "the start does not stand on a wall; the player floats until the first move",
        true);
  }

  StageSolver::Options options;
  options.StageId = stageId;
  const StageSolver::Reach reach = StageSolver::Explore(data, options);
  const CameraFraming::Framing framing{data.CameraPosOffset, data.CameraSizeOffset};
  // A search that gave up may have missed higher rows, so its HighestRow is no basis for judging
  // the camera and the check is skipped.
  if (!reach.GaveUp && !CameraFraming::Fits(data, reach.HighestRow, framing)) {
    const CameraFraming::Framing suggested = CameraFraming::Suggest(data, reach.HighestRow);
    add(stage.MapLine,
        "the camera does not frame every reachable cell; try camera_offset = [" +
            Number(suggested.Offset.x) + ", " + Number(suggested.Offset.y) +
            "], camera_size_offset = " + Number(suggested.SizeOffset),
        true);
  }
  return issues;
}

std::vector<StageValidator::Issue> StageValidator::ValidateFile(const std::filesystem::path& path,
                                                                std::optional<int> stageId) {
  std::vector<Issue> issues;
  if (IsCatalogue(path)) {
    const StageFileLoader::CatalogueResult catalogue = StageFileLoader::LoadCatalogue(path);
    AddLoaderErrors(catalogue.Errors, issues);
    for (std::size_t i = 0; i < catalogue.Stages.size(); ++i) {
      // Inside a catalogue the id comes from the stage's place, so a stageId given by the caller
      // applies to single stage files only.
      for (Issue& issue : CheckStage(catalogue.Stages[i], static_cast<int>(i) + 1)) {
        issues.push_back(std::move(issue));
      }
    }
    CheckCatalogueOrder(path, catalogue.Stages, catalogue.Holder.WorldSizes, issues);
    return issues;
  }
  const StageFileLoader::StageResult stage = StageFileLoader::LoadStageFile(path);
  AddLoaderErrors(stage.Errors, issues);
  if (stage.Ok()) {
    issues = CheckStage(*stage.Stage, stageId.value_or(StageIdOf(path)));
  }
  return issues;
}

namespace {

void CheckFits(const StageFileLoader::StageFile& stage,
               std::vector<StageValidator::Issue>& issues) {
  const Game::Stage::StageData& data = stage.Data;
  if (data.Size.x > MAX_COLUMNS) {
    issues.push_back({stage.Path, stage.MapLine,
                      "the map is " + std::to_string(data.Size.x) + " columns wide; at most " +
                          std::to_string(MAX_COLUMNS) + " fit a portrait screen",
                      false});
  }
  // Each clone may add one row to a tower, so the limit counts as rows: 6 rows with 4 clones make
  // 10 and pass, 7 with 4 make 11 and are refused.
  if (data.Size.y + data.CloneLimit > MAX_TOWER_ROWS) {
    issues.push_back({stage.Path, stage.MapLine,
                      std::to_string(data.Size.y) + " rows and a clone limit of " +
                          std::to_string(data.CloneLimit) + " make " +
                          std::to_string(data.Size.y + data.CloneLimit) + " rows with the room " +
                          "above; at most " + std::to_string(MAX_TOWER_ROWS) +
                          " fit a portrait screen",
                      false});
  }
}

// Needs a stage whose recorded solution has already been replayed to a clear. Only lengths are
// compared with the solver's answer, so a different sequence of the same length is accepted.
void CheckShortestAndPlain(const StageFileLoader::StageFile& stage, int stageId,
                           std::vector<StageValidator::Issue>& issues) {
  const std::string& recorded = *stage.Solution;
  StageSolver::Options options;
  options.StageId = stageId;
  const StageSolver::Result shortest = StageSolver::Solve(stage.Data, options);
  // Only a warning, since reaching a limit says nothing against the recorded solution.
  if (shortest.GaveUp) {
    issues.push_back({stage.Path, stage.SolutionLine,
                      "the solver gave up, so the recorded solution cannot be shown shortest",
                      true});
  } else if (shortest.Solution && shortest.Solution->size() < recorded.size()) {
    issues.push_back({stage.Path, stage.SolutionLine,
                      "the recorded solution has " + std::to_string(recorded.size()) +
                          " presses, but " + *shortest.Solution + " (" +
                          std::to_string(shortest.Solution->size()) +
                          ") clears the stage: record a shortest one, or close the shortcut",
                      false});
  }
  // A clear that only the owner's fall out of the stage reveals mid-move looks like a fault.
  Game::Rules::Board board = Game::Rules::Board::Start(stage.Data, stageId);
  // Overwritten by each press, so after the loop it holds the turn that cleared the stage, the
  // only one the mid-fall test is about.
  Game::Rules::Turn last;
  for (const char letter : recorded) last = board.Apply(*Game::Rules::ActionOf(letter));
  if (Game::Rules::BoardSearch::ClearsOnlyMidFall(last)) {
    issues.push_back({stage.Path, stage.SolutionLine,
                      "the recorded solution clears the stage only through the clear test that "
                      "runs while the owner falls out of it; find one that ends standing",
                      false});
  }
}

// Harder stages come later within a world: the careful player clears each stage no more often
// than the hardest stage before it in its world, give or take the tolerance. Length is no
// measure of difficulty (a long walk is not a hard stage), so it is not asked to grow.
void CheckDifficultyCurve(const std::vector<StageFileLoader::StageFile>& stages,
                          const std::vector<int>& worldSizes,
                          std::vector<StageValidator::Issue>& issues) {
  std::size_t first = 0;
  for (const int size : worldSizes) {
    // Starts above any possible rate, which is a share of at most 1, so the first stage measured
    // in a world sets the mark and is not warned about.
    double lowest = 2.0;
    std::size_t hardest = first;
    for (std::size_t i = first; i < first + static_cast<std::size_t>(size) && i < stages.size();
         ++i) {
      const int stageId = static_cast<int>(i) + 1;
      StageAnalyser::Options options;
      options.StageId = stageId;
      options.Along = stages[i].Solution.value_or("");
      const StageAnalyser::Report report = StageAnalyser::Analyse(stages[i].Data, options);
      // A stage that cannot be cleared or measured has no usable rate; skipping it leaves the mark
      // as it was for the stages after it.
      if (report.Par < 0 || report.GaveUp) continue;
      const double rate = report.CarefulRate();
      // The comparison is with the lowest rate so far, not with the previous stage, so small steps
      // cannot add up unnoticed. After 0.40, a rate of 0.44 passes, but 0.48 in the stage after
      // that exceeds 0.45 and is reported.
      if (rate > lowest + StageValidator::CAREFUL_RATE_TOLERANCE) {
        char reason[240];
        std::snprintf(reason, sizeof reason,
                      "the careful player clears stage %d %.1f %% of the time, over %.0f points "
                      "more than stage %zu before it (%.1f %%): a world goes from easy to hard",
                      stageId, 100.0 * rate, 100.0 * StageValidator::CAREFUL_RATE_TOLERANCE,
                      hardest + 1, 100.0 * lowest);
        issues.push_back({stages[i].Path, stages[i].SolutionLine, reason, true});
      }
      // On a tie the earlier stage stays the one named in the message.
      if (rate < lowest) {
        lowest = rate;
        hardest = i;
      }
    }
    first += static_cast<std::size_t>(size);
  }
}

// The catalogue as a whole: harder stages come later, no two share an answer, and the last ones
// need switching.
void CheckCatalogueOrder(const std::filesystem::path& path,
                         const std::vector<StageFileLoader::StageFile>& stages,
                         const std::vector<int>& worldSizes,
                         std::vector<StageValidator::Issue>& issues) {
  int switching = 0;
  CheckDifficultyCurve(stages, worldSizes, issues);
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const StageFileLoader::StageFile& stage = stages[i];
    if (!stage.Solution) continue;
    const std::string& solution = *stage.Solution;
    const int stageId = static_cast<int>(i) + 1;
    for (std::size_t j = 0; j < i; ++j) {
      if (stages[j].Solution == stage.Solution) {
        issues.push_back({stage.Path, stage.SolutionLine,
                          "stage " + std::to_string(stageId) + " has the same solution as stage " +
                              std::to_string(j + 1) + "; every stage asks for its own",
                          true});
        // One warning per stage is enough, and it names the earliest stage with the same answer.
        break;
      }
    }
    // These cheap tests come first because the solver run below is the costly part.
    if (stageId < FIRST_LONG_STAGE || stageId > LAST_LONG_STAGE ||
        solution.size() < LONG_SOLUTION || solution.find('S') == std::string::npos) {
      continue;
    }
    StageSolver::Options options;
    options.StageId = stageId;
    options.Forbidden = "S";
    const StageSolver::Result without = StageSolver::Solve(stage.Data, options);
    // A recorded 12 presses count as leaning on switching when 12 presses without S are not
    // enough; an equally short way round the button does not count.
    if (!without.Solution || without.Solution->size() > solution.size()) ++switching;
  }
  // A catalogue that has not yet grown to the last of these stages is not asked for them.
  if (static_cast<int>(stages.size()) >= LAST_LONG_STAGE && switching < MIN_SWITCHING_STAGES) {
    issues.push_back(
        {path.string(), 0,
         "only " + std::to_string(switching) + " of stages " + std::to_string(FIRST_LONG_STAGE) +
             " to " + std::to_string(LAST_LONG_STAGE) + " ask for " +
             std::to_string(LONG_SOLUTION) + " presses or more and need switching; at least " +
             std::to_string(MIN_SWITCHING_STAGES) + " should",
         true});
  }
}

}  // namespace

}  // namespace StageTools
