#include "tools/stages/StageValidator.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cstdio>

#include "game/rules/Board.h"
#include "tools/stages/CameraFraming.h"
#include "tools/stages/StageSolver.h"

namespace StageTools {
namespace {

using Game::Stage::StageBlock;
using Game::Stage::StageFileLoader;

constexpr int STAND_IN_STAGE_ID = 4;

StageValidator::Issue FromLoader(const StageFileLoader::Error& error) {
  return {error.Path, error.Line, error.Reason, false};
}

std::optional<toml::table> ParseQuietly(const std::filesystem::path& path) {
  try {
    return toml::parse_file(path.string());
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

bool StandsOnSomething(const Game::Stage::StageData& data) {
  const int below = data.StartBlockIdx - data.Size.x;
  return below >= 0 && data.BlockDataList[static_cast<std::size_t>(below)] == StageBlock::Wall;
}

}  // namespace

std::string StageValidator::Issue::Message() const {
  std::string text = Path;
  if (Line > 0) {
    text += ":" + std::to_string(Line);
  }
  return text + ": " + (IsWarning ? "warning: " : "") + Reason;
}

bool StageValidator::HasErrors(const std::vector<Issue>& issues) {
  return std::any_of(issues.begin(), issues.end(), [](const Issue& i) { return !i.IsWarning; });
}

bool StageValidator::IsCatalogue(const std::filesystem::path& path) {
  const std::optional<toml::table> table = ParseQuietly(path);
  return table && table->contains("stages");
}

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
      add(stage.SolutionLine,
          "the recorded solution clears the stage after " + std::to_string(taken) +
              " presses; the rest is never pressed",
          false);
    } else if (!board.IsCleared()) {
      add(stage.SolutionLine, "the recorded solution does not clear the stage", false);
    }
  }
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
    for (const StageFileLoader::Error& error : catalogue.Errors) {
      issues.push_back(FromLoader(error));
    }
    for (std::size_t i = 0; i < catalogue.Stages.size(); ++i) {
      for (Issue& issue : CheckStage(catalogue.Stages[i], static_cast<int>(i) + 1)) {
        issues.push_back(std::move(issue));
      }
    }
    return issues;
  }
  const StageFileLoader::StageResult stage = StageFileLoader::LoadStageFile(path);
  for (const StageFileLoader::Error& error : stage.Errors) {
    issues.push_back(FromLoader(error));
  }
  if (stage.Ok()) {
    issues = CheckStage(*stage.Stage, stageId.value_or(StageIdOf(path)));
  }
  return issues;
}

}  // namespace StageTools
