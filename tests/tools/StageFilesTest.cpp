/*
 * Exercises the reading of drafts, single stages and catalogues from real files on disk. The
 * fixture gives each test an empty directory of its own, Write fills it, and the returned path
 * goes to the loaders. The tests then check which camera values a draft ends up with, which line
 * an error names and which id each stage receives.
 */
#include "tools/stages/StageFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace StageTools {
namespace {

namespace fs = std::filesystem;

class StageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run in parallel out of each other's files.
    // Removing the directory first clears what an interrupted run with the same name left behind.
    dir = fs::temp_directory_path() /
          ("stackstep-stagefiles-" + std::to_string(::getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before a loader opens it.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  fs::path dir;
};

struct DraftCase {
  const char* name;
  const char* cameraKeys;
  bool noCamera;
  float sizeOffset;
};

TEST_F(StageFilesTest, ADraftLoadsWithTheHomeFramingUntilItHasCameraKeys) {
  // One key of the two is not enough: "half" still reports no camera, yet its own 1.5 has to
  // survive the filling in of the missing key.
  const DraftCase cases[] = {
      {"none", "", true, 0.0f},
      {"half", "camera_size_offset = 1.5\n", true, 1.5f},
      {"both", "camera_offset = [0, 1]\ncamera_size_offset = 2\n", false, 2.0f},
  };
  for (const DraftCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No newline at the end: the keys filled in must not run into the last line.
    const auto path =
        Write("draft.toml", std::string("clone_limit = 1\n") + c.cameraKeys + "map = \"S.G\"");
    // Starts as false, so the cases that expect true pass only if LoadDraft sets it.
    bool noCamera = false;
    const auto stage = StageFiles::LoadDraft(path, noCamera);
    ASSERT_TRUE(stage.Ok()) << stage.Errors.front().Message();
    EXPECT_EQ(noCamera, c.noCamera);
    EXPECT_EQ(stage.Stage->Data.CameraSizeOffset, c.sizeOffset);
    EXPECT_EQ(stage.Stage->Data.Size.x, 3);
  }
}

TEST_F(StageFilesTest, ABrokenDraftStillNamesItsLine) {
  const auto path = Write("draft.toml", "clone_limit = 1\nmap = \"\"\"\nS.G\n##\n\"\"\"\n");
  const auto loaded = StageFiles::Load(path, std::nullopt);
  EXPECT_TRUE(loaded.Stages.empty());
  ASSERT_EQ(loaded.Errors.size(), 1u);
  EXPECT_EQ(loaded.Errors.front().Line, 4);
}

TEST_F(StageFilesTest, ACatalogueStandsForEveryStageWithItsPlaceAsId) {
  const std::string stage = "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = 0\n";
  Write("a.toml", stage + "map = \"S.G\"\n");
  Write("b.toml", stage + "map = \"S..G\"\n");
  const auto catalogue = Write("catalogue.toml", "stages = [\"a.toml\", \"b.toml\"]\n");
  // The 9 asked for must have no effect here: the stages of a catalogue keep their places, 1 and
  // 2.
  const auto loaded = StageFiles::Load(catalogue, 9);
  ASSERT_TRUE(loaded.Errors.empty());
  ASSERT_EQ(loaded.Stages.size(), 2u);
  EXPECT_EQ(loaded.Stages[0].StageId, 1);
  EXPECT_EQ(loaded.Stages[1].StageId, 2);
  EXPECT_EQ(loaded.Stages[1].Stage.Data.Size.x, 4);

  // A single stage takes the id asked for, else its place in the catalogue beside it.
  EXPECT_EQ(StageFiles::Load(dir / "b.toml", std::nullopt).Stages.front().StageId, 2);
  EXPECT_EQ(StageFiles::Load(dir / "b.toml", 9).Stages.front().StageId, 9);
}

}  // namespace
}  // namespace StageTools
