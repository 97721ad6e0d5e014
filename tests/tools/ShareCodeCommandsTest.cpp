// `stackstep-stages code` and `decode` as an author runs them: the catalogue's codes, one a
// line, each decoding to a stage file that loads as the same stage with a shortest solution.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/stage/StageFileLoader.h"

namespace {

// A status of -1 means the tool gave no exit code: the pipe did not open or the process did not
// exit normally.
struct Output {
  int status = -1;
  std::string text;
};

// The arguments go through the shell as one string, so a call can pass several separated by
// spaces. Standard error is dropped, which leaves only standard output in `text`.
Output Tool(const std::string& arguments) {
  Output out;
  const std::string command = std::string(STACKSTEP_STAGES_TOOL) + " " + arguments + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  // The output is read to its end before pclose; closing early could stop the tool while it is
  // still writing.
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, n);
  const int status = ::pclose(pipe);
  // pclose returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256, so it
  // has to be unpacked first.
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(ShareCodeCommandsTest, EveryCatalogueStageDecodesFromItsCodeToTheSameStage) {
  const std::filesystem::path catalogue =
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets/stages/catalogue.toml";
  const auto loaded = Game::Stage::StageFileLoader::LoadCatalogue(catalogue);
  ASSERT_TRUE(loaded.Ok());
  const Output codes = Tool("code " + catalogue.string());
  ASSERT_EQ(codes.status, 0);
  std::vector<std::string> lines;
  std::istringstream in(codes.text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The codes are matched to stages by position alone, so a missing or extra line has to end the
  // test before the loop pairs the wrong ones.
  ASSERT_EQ(lines.size(), loaded.Stages.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& stage = loaded.Stages[i];
    SCOPED_TRACE(stage.Path);
    const Output decoded = Tool("decode " + lines[i] + " --stage-id " + std::to_string(i + 1));
    ASSERT_EQ(decoded.status, 0);
    const auto back = Game::Stage::StageFileLoader::ParseStage(decoded.text, "decoded.toml");
    ASSERT_TRUE(back.Ok()) << decoded.text;
    EXPECT_EQ(back.Stage->Data.Size, stage.Data.Size);
    EXPECT_EQ(back.Stage->Data.CloneLimit, stage.Data.CloneLimit);
    EXPECT_EQ(back.Stage->Data.StartBlockIdx, stage.Data.StartBlockIdx);
    EXPECT_EQ(back.Stage->Data.GoalBlockIdxList, stage.Data.GoalBlockIdxList);
    EXPECT_EQ(back.Stage->Data.BlockDataList, stage.Data.BlockDataList);
    ASSERT_TRUE(back.Stage->Solution);
    // Only the length has to agree, as the decoded file may record a different solution of the
    // same length.
    EXPECT_EQ(back.Stage->Solution->size(), stage.Solution->size()) << "a shortest solution";
  }
}

TEST(ShareCodeCommandsTest, AMistypedCodeIsRefused) {
  const Output decoded = Tool("decode AUMDERExEQAhEAAAAGFa");
  // Exactly 1 tells a refusal from the -1 of a tool that never ran, and the empty output below
  // shows that no partial stage was printed.
  EXPECT_EQ(decoded.status, 1);
  EXPECT_EQ(decoded.text, "");
}

}  // namespace
