// stackstep-stages: the stage author's tool. Validates stage files and catalogues, finds the
// shortest solution of a stage under the game's own rules, and draws a stage as text.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/editor/ShareCode.h"
#include "game/editor/StageDraft.h"
#include "game/rules/Board.h"
#include "game/stage/CameraFraming.h"
#include "game/stage/StageFileLoader.h"
#include "tools/stages/StageAnalyser.h"
#include "tools/stages/StageFiles.h"
#include "tools/stages/StageGenerator.h"
#include "tools/stages/StageSolver.h"
#include "tools/stages/StageValidator.h"

namespace {

using Game::Rules::Board;
using Game::Stage::CameraFraming;
using Game::Stage::StageFileLoader;
using StageTools::StageAnalyser;
using StageTools::StageFiles;
using StageTools::StageSolver;
using StageTools::StageValidator;

// The default limits are written out here by hand, so they have to be changed together with
// MAX_STATES and MAX_MEMORY_MB in StageSolver.
constexpr const char* USAGE =
    "usage: stackstep-stages validate FILE...      check stage files or catalogues\n"
    "       stackstep-stages solve FILE...         shortest solution of each stage\n"
    "       stackstep-stages show FILE...          draw each stage as text, suggest a camera\n"
    "       stackstep-stages play FILE PRESSES     draw the stage after each press\n"
    "       stackstep-stages analyse FILE...       situations, dead ends, shortest solutions,\n"
    "                                              traps and how often three players clear it\n"
    "       stackstep-stages generate --out DIR [FILE]\n"
    "                                              search for stage drafts, write the best to DIR\n"
    "       stackstep-stages code FILE...          the share code of each stage\n"
    "       stackstep-stages decode CODE           the stage file a share code stands for\n"
    "FILE is a stage file (solve, show and play take drafts without camera keys) or,\n"
    "for validate, solve, show and analyse, a catalogue.toml standing for every stage it lists.\n"
    "options: --stage-id N      the stage id to play as (default: its place in the\n"
    "                           catalogue.toml beside it, else 4)\n"
    "         --without LETTERS solve without pressing these buttons (e.g. S)\n"
    "         --max-states N    solve and analyse give up past N situations (default\n"
    "                           50000000)\n"
    "         --max-memory MB   ... or past MB mebibytes of search (default 1024)\n"
    "A search that gives up says so and ends with status 3: the stage is too large to\n"
    "check within those limits.\n"
    "generate: --seed N (1), --size WxH (6x4), --clones N (2), --iterations N (2000),\n"
    "          --keep N (5), --min-par N (6), --cells LETTERS (#: the cells besides . S G),\n"
    "          --stage-id N (4); FILE, a stage or draft, is the map to start from\n";

// The exit status of a search that reached a limit: neither solved (0) nor shown unsolvable (1).
constexpr int TOO_LARGE = 3;

// The command line after parsing, shared by all commands. Each command reads only the fields it
// needs.
struct Arguments {
  std::string Command;
  // Holds every argument that is not an option, which for play includes the presses and for decode
  // the share code itself, stored as paths.
  std::vector<std::filesystem::path> Files;
  // Left empty unless --stage-id is given, so that each command can fall back on the catalogue or
  // on its own default.
  std::optional<int> StageId;
  std::string Without;
  std::size_t MaxStates = StageSolver::MAX_STATES;
  std::size_t MaxMemoryMb = StageSolver::MAX_MEMORY_MB;
  /// generate's options, by name without the dashes.
  std::map<std::string, std::string> Generator;
};

// Each of these takes a value. Parse stores them without looking at what they mean, and Generate
// interprets them, so a new option needs an entry here and a branch there.
constexpr const char* GENERATOR_OPTIONS[] = {"--out",        "--seed", "--size",    "--clones",
                                             "--iterations", "--keep", "--min-par", "--cells"};

// A whole positive number, or nothing.
std::optional<std::size_t> Count(const std::string& value) {
  char* end = nullptr;
  // strtoull reports overflow only through errno and does not reset it on success, so an old error
  // would otherwise be mistaken for a failure here.
  errno = 0;
  const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
  // A minus sign is refused by hand because strtoull would accept -1 and wrap it to a huge number.
  // The upper bound leaves room for the later shift by 20 bits, which turns mebibytes into bytes
  // without overflowing.
  if (value.empty() || value[0] == '-' || end == value.c_str() || *end != '\0' || errno != 0 ||
      n == 0 || n > (std::numeric_limits<std::size_t>::max() >> 20)) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(n);
}

// Returns nothing for a command line it cannot use, and main answers that with the usage text and
// status 2. Options and files may come in any order after the command.
std::optional<Arguments> Parse(int argc, char** argv) {
  if (argc < 2) {
    return std::nullopt;
  }
  Arguments arguments;
  arguments.Command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that stands last has no value to take. It fails this test and the next one and
    // ends up at the branch that refuses unknown options.
    if (std::find(std::begin(GENERATOR_OPTIONS), std::end(GENERATOR_OPTIONS), arg) !=
            std::end(GENERATOR_OPTIONS) &&
        i + 1 < argc) {
      // Drops the two dashes for the key and steps past the value. When an option is given twice,
      // the later value wins.
      arguments.Generator[arg.substr(2)] = argv[++i];
      continue;
    }
    if ((arg == "--stage-id" || arg == "--without" || arg == "--max-states" ||
         arg == "--max-memory") &&
        i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--without") {
        arguments.Without = value;
        continue;
      }
      if (arg == "--max-states" || arg == "--max-memory") {
        const std::optional<std::size_t> n = Count(value);
        if (!n) return std::nullopt;
        (arg == "--max-states" ? arguments.MaxStates : arguments.MaxMemoryMb) = *n;
        continue;
      }
      char* end = nullptr;
      const long id = std::strtol(value.c_str(), &end, 10);
      // The end pointer has to reach the end of the text, so 4x is refused as well as an empty
      // value; ids start at 1.
      if (end == value.c_str() || *end != '\0' || id < 1) {
        return std::nullopt;
      }
      arguments.StageId = static_cast<int>(id);
    } else if (arg.rfind("--", 0) == 0) {
      // Catches misspelt options and known ones without a value, which would otherwise be taken
      // for file names.
      return std::nullopt;
    } else {
      arguments.Files.emplace_back(arg);
    }
  }
  // generate can start from nothing, so it alone may go without a file; every other command needs
  // at least one argument.
  if (arguments.Files.empty() && arguments.Command != "generate") {
    return std::nullopt;
  }
  return arguments;
}

void PrintGrid(const Board& board, int stageRows);

// Loads a single stage for play and generate. Drafts without camera keys are welcome and noCamera
// is not looked at, since neither command frames the stage. The result is empty when there is no
// stage to work with, the reasons having gone to stderr.
std::optional<StageFileLoader::StageFile> LoadOrReport(const std::filesystem::path& path) {
  bool noCamera = false;
  StageFileLoader::StageResult result = StageFiles::LoadDraft(path, noCamera);
  for (const StageFileLoader::Error& error : result.Errors) {
    std::fprintf(stderr, "%s\n", error.Message().c_str());
  }
  // The explicit move is needed because a member of a local object would otherwise be copied on
  // return.
  return std::move(result.Stage);
}

// Every stage the command-line files stand for (catalogues opened up), the load errors reported.
std::vector<StageFiles::Entry> LoadAllOrReport(const Arguments& arguments, bool& failed) {
  std::vector<StageFiles::Entry> all;
  for (const std::filesystem::path& path : arguments.Files) {
    StageFiles::Result loaded = StageFiles::Load(path, arguments.StageId);
    for (const StageFileLoader::Error& error : loaded.Errors) {
      std::fprintf(stderr, "%s\n", error.Message().c_str());
    }
    // Is only ever raised, so one bad file is remembered to the end while the stages that did load
    // are still returned and worked on.
    failed = failed || !loaded.Errors.empty();
    for (StageFiles::Entry& entry : loaded.Stages) all.push_back(std::move(entry));
  }
  return all;
}

// Prints issues to stderr and the verdict to stdout. A file with nothing but warnings still counts
// as ok, and one with errors does not keep the files after it from being checked.
int Validate(const Arguments& arguments) {
  bool failed = false;
  for (const std::filesystem::path& path : arguments.Files) {
    const std::vector<StageValidator::Issue> issues =
        StageValidator::ValidateFile(path, arguments.StageId);
    for (const StageValidator::Issue& issue : issues) {
      std::fprintf(stderr, "%s\n", issue.Message().c_str());
    }
    if (StageValidator::HasErrors(issues)) {
      failed = true;
    } else {
      std::printf("%s: ok\n", path.string().c_str());
    }
  }
  return failed ? 1 : 0;
}

// Which limit stopped a search, and the option that moves it.
std::string LimitText(Game::Rules::BoardSearch::Limit limit, const Arguments& arguments) {
  // Any limit other than memory is described as the one on situations, so a further kind of limit
  // would need its own branch.
  if (limit == Game::Rules::BoardSearch::Limit::Memory)
    return "it would pass " + std::to_string(arguments.MaxMemoryMb) + " MB (--max-memory)";
  return "more than " + std::to_string(arguments.MaxStates) + " situations (--max-states)";
}

// Reports every stage even after a bad one and gathers the worst result in status: 0 when all are
// solved, 1 when one cannot be solved, TOO_LARGE when a search reached a limit.
int Solve(const Arguments& arguments) {
  bool failed = false;
  int status = 0;
  for (const StageFiles::Entry& entry : LoadAllOrReport(arguments, failed)) {
    const StageFileLoader::StageFile* stage = &entry.Stage;
    const std::filesystem::path path = stage->Path;
    StageSolver::Options options;
    options.StageId = entry.StageId;
    options.Forbidden = arguments.Without;
    options.MaxStates = arguments.MaxStates;
    options.MaxBytes = arguments.MaxMemoryMb << 20;
    // A steady clock is used because a change of the system time during a long search would
    // distort the measurement.
    const auto start = std::chrono::steady_clock::now();
    const StageSolver::Result result = StageSolver::Solve(stage->Data, options);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Tested before the solution is looked at, because after a limit the lack of a solution does
    // not show that the stage is unsolvable.
    if (result.GaveUp) {
      std::printf("%s (stage %d): too large to check: %s (%zu states explored, %.0f MB, %.1f ms)\n",
                  path.string().c_str(), options.StageId,
                  LimitText(result.Stopped, arguments).c_str(), result.StatesExplored,
                  static_cast<double>(result.PeakBytes) / (1 << 20), ms);
      // Taking the maximum makes the result independent of the order of the files: one unsolvable
      // stage and one too large give 3 either way.
      status = std::max(status, TOO_LARGE);
      continue;
    }
    if (!result.Solution) {
      std::printf("%s (stage %d): cannot be solved (%zu states explored, %.1f ms)\n",
                  path.string().c_str(), options.StageId, result.StatesExplored, ms);
      status = std::max(status, 1);
      continue;
    }
    std::printf("%s (stage %d): %s (%zu actions, %zu states explored, %.1f ms)\n",
                path.string().c_str(), options.StageId, result.Solution->c_str(),
                result.Solution->size(), result.StatesExplored, ms);
    // How the stage fares without each idea: the length of the shortest solution then.
    auto without = [&](const char* letters, bool allowLosing) {
      StageSolver::Options restricted = options;
      // Adds to the letters from --without instead of replacing them, so the comparison stays
      // within the restriction the user asked for.
      restricted.Forbidden += letters;
      restricted.AllowLosing = allowLosing;
      const StageSolver::Result other = StageSolver::Solve(stage->Data, restricted);
      // Keeps a search that ran into a limit apart from one that finished without finding a way.
      return other.Solution ? std::to_string(other.Solution->size())
                            : std::string(other.GaveUp ? "gave up" : "none");
    };
    // Keeps all buttons and changes only the clear rule, so a longer answer than the main one
    // means every shortest solution needs the clear test during the owner's fall.
    StageSolver::Options strict = options;
    strict.AllowMidFallClear = false;
    const StageSolver::Result plain = StageSolver::Solve(stage->Data, strict);
    // The strings made for the arguments live until the whole call ends, so the pointers from
    // c_str stay valid while it prints.
    std::printf(
        "  without switching: %s, without cloning: %s, without losing: %s, "
        "without a mid-fall clear: %s\n",
        without("S", true).c_str(), without("C", true).c_str(), without("", false).c_str(),
        plain.Solution ? std::to_string(plain.Solution->size()).c_str() : "none");
    // With buttons forbidden, the solver's length is no measure for the recorded solution, which
    // may use them, so the verdict is left out.
    if (stage->Solution && arguments.Without.empty()) {
      Board replay = Board::Start(stage->Data, options.StageId);
      // Both parts are needed: Replay says that every press was possible, and IsCleared that they
      // led to the goal.
      const bool clears = replay.Replay(*stage->Solution) && replay.IsCleared();
      const char* verdict = !clears ? "does not clear the stage"
                            : stage->Solution->size() == result.Solution->size()
                                ? "is a shortest one"
                                : "is longer than the shortest";
      std::printf("  recorded %s %s\n", stage->Solution->c_str(), verdict);
    }
  }
  // A file that did not load raises the status to at least 1 but does not hide a 3.
  return failed ? std::max(status, 1) : status;
}

// Draws each stage at its start, then explores it, because the suggested camera depends on the
// highest row a character can reach and not on the map alone.
int Show(const Arguments& arguments) {
  bool failed = false;
  for (const StageFiles::Entry& entry : LoadAllOrReport(arguments, failed)) {
    const StageFileLoader::StageFile* stage = &entry.Stage;
    const std::filesystem::path path = stage->Path;
    const Game::Stage::StageData& data = stage->Data;
    const int stageId = entry.StageId;
    std::printf("%s (stage %d)\n", path.string().c_str(), stageId);
    std::printf("size %dx%d, clone limit %d, %zu goal(s), switch button %s\n", data.Size.x,
                data.Size.y, data.CloneLimit, data.GoalBlockIdxList.size(),
                data.HasSwitchButton(stageId) ? "shown" : "absent");
    PrintGrid(Board::Start(data, stageId), data.Size.y);
    StageSolver::Options options;
    options.StageId = stageId;
    options.MaxStates = arguments.MaxStates;
    options.MaxBytes = arguments.MaxMemoryMb << 20;
    // When a limit cuts this short, HighestRow covers only what was seen up to then; the line
    // below marks such a result.
    const StageSolver::Reach reach = StageSolver::Explore(data, options);
    std::printf("reachable: %zu situations%s, highest character row %d\n", reach.States,
                reach.GaveUp ? " (search limit hit)" : "", reach.HighestRow);
    const CameraFraming::Framing framing{data.CameraPosOffset, data.CameraSizeOffset};
    const CameraFraming::Framing suggested = CameraFraming::Suggest(data, reach.HighestRow);
    // Without camera keys there is no framing of the author's to judge, so only the suggestion is
    // printed, in the form the stage file takes.
    if (entry.NoCamera) {
      std::printf(
          "camera: none in the file yet; add\n  camera_offset = [%g, %g]\n"
          "  camera_size_offset = %g\n",
          suggested.Offset.x, suggested.Offset.y, suggested.SizeOffset);
    } else {
      std::printf("camera: [%g, %g] size %+g (%s); suggested [%g, %g] size %+g\n", framing.Offset.x,
                  framing.Offset.y, framing.SizeOffset,
                  CameraFraming::Fits(data, reach.HighestRow, framing) ? "fits" : "does not fit",
                  suggested.Offset.x, suggested.Offset.y, suggested.SizeOffset);
    }
    if (stage->Note) {
      std::printf("note: %s\n", stage->Note->c_str());
    }
    if (stage->Solution) {
      std::printf("solution: %s (%zu)\n", stage->Solution->c_str(), stage->Solution->size());
    }
  }
  return failed ? 1 : 0;
}

// Measures how hard each stage is and prints the figures, with the same status values as Solve.
int Analyse(const Arguments& arguments) {
  bool failed = false;
  int status = 0;
  for (const StageFiles::Entry& entry : LoadAllOrReport(arguments, failed)) {
    const StageFileLoader::StageFile* stage = &entry.Stage;
    const std::filesystem::path path = stage->Path;
    StageAnalyser::Options options;
    options.StageId = entry.StageId;
    // Hands the recorded solution to the analyser, or an empty string when the file has none.
    options.Along = stage->Solution.value_or("");
    options.MaxStates = arguments.MaxStates;
    options.MaxBytes = arguments.MaxMemoryMb << 20;
    const StageAnalyser::Report report = StageAnalyser::Analyse(stage->Data, options);
    if (report.GaveUp) {
      std::printf("%s (stage %d): too large to check: %s (%zu situations seen)\n",
                  path.string().c_str(), options.StageId,
                  LimitText(report.Stopped, arguments).c_str(), report.States);
      status = std::max(status, TOO_LARGE);
      continue;
    }
    std::printf("%s (stage %d): %zu reachable situations, %zu dead ends (%.1f %%)\n",
                path.string().c_str(), options.StageId, report.States, report.DeadEnds,
                100.0 * report.DeadEndShare());
    // A negative par stands for a stage that cannot be cleared. It has to be caught here, since
    // the lines below use par as a number of presses.
    if (report.Par < 0) {
      std::printf("  cannot be cleared\n");
      status = std::max(status, 1);
      continue;
    }
    // The length of a random walk grows with the stage: it is the walk factor times par, so a
    // factor of 4 and a par of 10 would give walks of 40 presses.
    std::printf(
        "  par %d, %llu shortest solution%s, random play clears %.1f %% (%d walks of %d "
        "presses)\n",
        report.Par, static_cast<unsigned long long>(report.ShortestSolutions),
        report.ShortestSolutions == 1 ? "" : "s", 100.0 * report.ClearRate(), report.Walks,
        options.WalkFactor * report.Par);
    std::printf(
        "  %s: %d segments, %d reversals, traps %d of %d presses (%.1f %%); careful player "
        "clears %.1f %%, greedy player %.1f %%\n",
        report.Solution.c_str(), report.Segments, report.Reversals, report.Traps,
        report.TrapChoices, 100.0 * report.TrapShare(), 100.0 * report.CarefulRate(),
        100.0 * report.GreedyRate());
  }
  return failed ? std::max(status, 1) : status;
}

// Accepts zero, unlike Count, and nothing above a million. That bound keeps the cast to int from
// losing anything and also turns away the largest long that strtol returns on overflow.
std::optional<int> Whole(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || value < 0 || value > 1'000'000) return std::nullopt;
  return static_cast<int>(value);
}

// Checks all options before the search starts. Returns 2 for a command line it cannot use, 1 when
// the given map does not load or no draft was found, and 0 once drafts are written.
int Generate(const Arguments& arguments) {
  StageTools::StageGenerator::Options options;
  const auto& given = arguments.Generator;
  const auto it = given.find("out");
  // The output folder has no default, and at most one map can be the starting point.
  if (it == given.end() || arguments.Files.size() > 1) {
    std::fprintf(stderr, "%s", USAGE);
    return 2;
  }
  const std::filesystem::path out = it->second;
  // Drafts are an author's scratch: the catalogue only ever changes by hand.
  if (std::filesystem::exists(out / "catalogue.toml")) {
    std::fprintf(stderr, "%s holds a catalogue; write drafts to a folder of their own\n",
                 out.string().c_str());
    return 2;
  }
  for (const auto& [name, value] : given) {
    // The output folder, the cells and the size are dealt with first because they are not plain
    // whole numbers, which everything after them has to be.
    if (name == "out") continue;
    if (name == "cells") {
      options.Cells = value;
      continue;
    }
    if (name == "size") {
      // For 6x4 the x is at position 1, giving 6 and 4. Without an x the whole text is tried as
      // the width and the height stays empty, so a bare 6 is refused.
      const std::size_t x = value.find('x');
      const std::optional<int> width = Whole(value.substr(0, x));
      const std::optional<int> height =
          x == std::string::npos ? std::nullopt : Whole(value.substr(x + 1));
      if (!width || !height) {
        std::fprintf(stderr, "--size takes WIDTHxHEIGHT, e.g. 6x4\n");
        return 2;
      }
      options.Width = *width;
      options.Height = *height;
      continue;
    }
    const std::optional<int> number = Whole(value);
    if (!number) {
      std::fprintf(stderr, "--%s takes a whole number\n", name.c_str());
      return 2;
    }
    if (name == "seed") options.Seed = static_cast<std::uint32_t>(*number);
    if (name == "clones") options.CloneLimit = *number;
    if (name == "iterations") options.Iterations = *number;
    if (name == "keep") options.Keep = *number;
    if (name == "min-par") options.MinPar = *number;
  }
  options.StageId = arguments.StageId.value_or(options.StageId);
  if (!arguments.Files.empty()) {
    const std::optional<StageFileLoader::StageFile> stage = LoadOrReport(arguments.Files[0]);
    if (!stage) return 1;
    // Reads the map back from a board, so that stage files and drafts both reach the generator as
    // rows of letters, top row first.
    options.From = Board(stage->Data, options.StageId).Rows(true);
    // Rows() shows the room above the stage and no start: take the stage rows, put the start.
    options.From.erase(options.From.begin(), options.From.end() - stage->Data.Size.y);
    // Cells count from the bottom left while the rows run from the top, so the row is turned over.
    // In a 6 by 4 stage, start 8 is in row 1 from the bottom, which is rows[2], at column 2.
    const int start = stage->Data.StartBlockIdx;
    options.From[static_cast<std::size_t>(stage->Data.Size.y - 1 - start / stage->Data.Size.x)]
                [static_cast<std::size_t>(start % stage->Data.Size.x)] = 'S';
    // The map brings its own clone limit, but one given on the command line wins.
    if (!given.contains("clones")) options.CloneLimit = stage->Data.CloneLimit;
  }
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  const std::optional<std::vector<StageTools::StageGenerator::Draft>> drafts =
      StageTools::StageGenerator::Generate(options, error);
  // No list at all means the generator refused the options and said why in error; an empty list is
  // a search that ran and found nothing, handled at the end.
  if (!drafts) {
    std::fprintf(stderr, "generate: %s\n", error.c_str());
    return 2;
  }
  // Created only after the search has succeeded, so refused options leave no empty folder behind.
  std::filesystem::create_directories(out);
  for (std::size_t i = 0; i < drafts->size(); ++i) {
    char name[64];
    // Seed 1 gives draft-1-01.toml for its first draft. The name depends on seed and place alone,
    // so another run with the same seed into the same folder overwrites the earlier files.
    std::snprintf(name, sizeof name, "draft-%u-%02zu.toml", options.Seed, i + 1);
    // The temporary stream closes at the end of the statement, so the file is written out before
    // its line is printed.
    std::ofstream(out / name) << StageTools::StageGenerator::DraftText((*drafts)[i]);
    const StageTools::StageAnalyser::Report& report = (*drafts)[i].Report;
    std::printf("%s: score %.1f, par %d, %d segments, %s\n", (out / name).string().c_str(),
                (*drafts)[i].Score, report.Par, report.Segments, report.Solution.c_str());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu draft%s from %d candidates in %.1f s\n", drafts->size(),
              drafts->size() == 1 ? "" : "s", options.Iterations, seconds);
  return drafts->empty() ? 1 : 0;
}

// Marks the stage's own rows with a bar and leaves the room above them blank. With 6 rows drawn
// for a stage of 4, the first 2 get the blank. stageRows must not exceed the rows drawn, since the
// unsigned difference would wrap.
void PrintGrid(const Board& board, int stageRows) {
  const std::vector<std::string> rows = board.Rows(true);
  const std::size_t above = rows.size() - static_cast<std::size_t>(stageRows);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::printf("  %c %s\n", r < above ? ' ' : '|', rows[r].c_str());
  }
}

// Takes exactly two arguments, the stage and the presses, and draws the board after each letter so
// that a solution can be followed step by step.
int Play(const Arguments& arguments) {
  if (arguments.Files.size() != 2) {
    std::fprintf(stderr, "%s", USAGE);
    return 2;
  }
  const std::optional<StageFileLoader::StageFile> stage = LoadOrReport(arguments.Files[0]);
  if (!stage) {
    return 1;
  }
  const int stageId = arguments.StageId.value_or(StageValidator::StageIdOf(arguments.Files[0]));
  Board board = Board::Start(stage->Data, stageId);
  PrintGrid(board, stage->Data.Size.y);
  // The presses were parsed like a file name, so they are taken back out of the path as text.
  for (const char letter : arguments.Files[1].string()) {
    const std::optional<Game::Rules::Action> action = Game::Rules::ActionOf(letter);
    // The order matters: an unknown letter gives no action, and the test must stop there before
    // the action is read. Such a letter and a disabled button are both shown as ignored, and the
    // presses after them are still tried.
    const bool taken = action && board.IsEnabled(*action);
    if (taken) board.Play(*action);
    std::printf("%c%s: owner %d, clones left %d%s\n", letter, taken ? "" : " (ignored)",
                board.CurrentOwnerIdx(), board.LeftCloneNum(),
                board.IsCleared() ? ", cleared" : "");
    PrintGrid(board, stage->Data.Size.y);
  }
  // The status tells a script whether the presses cleared the stage.
  return board.IsCleared() ? 0 : 1;
}

// Prints one code per line on stdout and keeps complaints on stderr, so the output can be passed
// on as it is.
int Code(const Arguments& arguments) {
  bool failed = false;
  for (const StageFiles::Entry& entry : LoadAllOrReport(arguments, failed)) {
    const auto draft = Game::Editor::StageDraft::FromStageData(entry.Stage.Data);
    const std::string code = Game::Editor::ShareCode::Encode(draft);
    // An empty code means that encoding failed. The size is tested as well, so a stage outside the
    // editor's bounds gets no code even if one could be written.
    if (code.empty() || draft.Columns() > Game::Editor::StageDraft::MAX_COLUMNS ||
        draft.Rows() > Game::Editor::StageDraft::MAX_ROWS ||
        draft.Columns() < Game::Editor::StageDraft::MIN_COLUMNS ||
        draft.Rows() < Game::Editor::StageDraft::MIN_ROWS) {
      std::fprintf(stderr, "%s: too large for a share code\n", entry.Stage.Path.c_str());
      failed = true;
      continue;
    }
    std::printf("%s\n", code.c_str());
  }
  return failed ? 1 : 0;
}

// The stage file a code stands for, with the shortest solution recorded when it has one.
int Decode(const Arguments& arguments) {
  if (arguments.Files.size() != 1) {
    std::fprintf(stderr, "%s", USAGE);
    return 2;
  }
  // The argument is the code itself and not the name of a file that holds it.
  const auto decoded = Game::Editor::ShareCode::Decode(arguments.Files[0].string());
  // The result holds either a reason or a draft, so the draft may be taken out below only after
  // this branch has returned.
  if (const auto* error = std::get_if<Game::Editor::EditorReason>(&decoded)) {
    std::fprintf(stderr, "stackstep-stages: %s\n", error->English().c_str());
    return 1;
  }
  const auto& draft = std::get<Game::Editor::StageDraft>(decoded);
  std::optional<std::string> solution;
  // A draft that cannot become stage data is not searched; it is still printed, without a
  // solution.
  if (const auto data = draft.ToStageData()) {
    StageSolver::Options options;
    // There is no file here and so no catalogue beside it, which leaves the solver's default id
    // unless one is given.
    options.StageId = arguments.StageId.value_or(options.StageId);
    solution = StageSolver::Solve(*data, options).Solution;
  }
  std::printf("%s", draft.ToStageText(solution).c_str());
  // Problems go to stderr after the text, so a redirected stdout holds only the stage file, and
  // they do not change the status: an unfinished stage is still decoded.
  for (const Game::Editor::EditorReason& problem : draft.Problems())
    std::fprintf(stderr, "stackstep-stages: the stage has %s\n", problem.English().c_str());
  return 0;
}

}  // namespace

// Picks the command by name and returns its status. A status of 2 stands for a command line that
// could not be used.
int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = Parse(argc, argv);
  if (!arguments) {
    std::fprintf(stderr, "%s", USAGE);
    return 2;
  }
  if (arguments->Command == "validate") {
    return Validate(*arguments);
  }
  if (arguments->Command == "solve") {
    return Solve(*arguments);
  }
  if (arguments->Command == "play") {
    return Play(*arguments);
  }
  if (arguments->Command == "show") {
    return Show(*arguments);
  }
  if (arguments->Command == "analyse") {
    return Analyse(*arguments);
  }
  if (arguments->Command == "generate") {
    return Generate(*arguments);
  }
  if (arguments->Command == "code") {
    return Code(*arguments);
  }
  if (arguments->Command == "decode") {
    return Decode(*arguments);
  }
  // Parse does not check the command's name, so a misspelt one with an argument after it gets as
  // far as this line.
  std::fprintf(stderr, "unknown command '%s'\n%s", arguments->Command.c_str(), USAGE);
  return 2;
}
