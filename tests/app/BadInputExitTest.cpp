// The real binary on bad flags and files: each ends at start-up with one line naming the file and
// a non-zero status, never with an abort, a hang or an empty screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct BadStart {
  const char* name;
  std::string flags;
  int status;
  std::string message;  // a part of the only line on standard error
};

class BadInputExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stackstep-bad-input-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "folder");
    const std::string head = "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = 0\n";
    std::ofstream(dir / "good.toml") << head << "map = \"SG\"\n";
    std::ofstream(dir / "broken.toml") << head << "map = \"S.\"\n";
    // A thousand by a thousand cells: once an overflow of width * height.
    std::ofstream huge(dir / "huge.toml");
    huge << head << "map = \"\"\"\nS" << std::string(998, '.') << "G\n";
    for (int row = 1; row < 1000; ++row) huge << std::string(1000, '#') << "\n";
    huge << "\"\"\"\n";
    huge.close();
    std::ofstream(dir / "catalogue.toml") << "stages = [\"good.toml\", \"gone.toml\"]\n";
    std::ofstream(dir / "folder" / "climbs.toml") << "stages = [\"../good.toml\"]\n";
    std::ofstream(dir / "folder" / "rings.toml") << "stages = [\"\\u001b[2J\\u0007.toml\"]\n";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(BadInputExitTest, EndsAtStartUpWithOneLineAndAStatus) {
  const std::string d = dir.string();
  const BadStart cases[] = {
      {"stage is a device", "--stage /dev/zero", 1, "/dev/zero: is not a regular file"},
      {"catalogue is a device", "--catalogue /dev/zero", 1, "/dev/zero: is not a regular file"},
      {"script is a device", "--script /dev/zero", 1, "/dev/zero: is not a regular file"},
      {"script is a FIFO", "--script " + d + "/pipe", 1, "pipe: is not a regular file"},
      {"stage is a directory", "--stage " + d + "/folder/", 1, "cannot read a directory"},
      {"broken stage", "--stage " + d + "/broken.toml", 1, "broken.toml:4: the map has no goal"},
      {"huge stage", "--stage " + d + "/huge.toml", 1, "the largest is 64 x 64"},
      {"catalogue with a missing stage", "--catalogue " + d + "/catalogue.toml", 1,
       "gone.toml: cannot read the file"},
      {"stage id far past the catalogue", "--stage " + d + "/good.toml --stage-id 2147483647", 1,
       "--stage-id 2147483647 is not a stage of"},
      {"empty data directory", "--data-dir ''", 2, "--data-dir wants a directory"},
      {"catalogue entry out of its folder", "--catalogue " + d + "/folder/climbs.toml", 1,
       "climbs.toml:1: '../good.toml' must not leave the catalogue's folder"},
      // Shown escaped: the terminal is neither cleared nor rung.
      {"catalogue entry with control bytes", "--catalogue " + d + "/folder/rings.toml", 1,
       "'\\x1b[2J\\x07.toml' holds a control character"},
  };
  for (const BadStart& c : cases) {
    const std::string errPath = d + "/stderr.txt";
    // The timeout turns a hang into a failure instead of a stuck suite; it is generous because
    // a sanitizer build starts slowly.
    const std::string command = "timeout 120 " + std::string(STACKSTEP_BINARY_DIR) +
                                "/stackstep --headless --mute --frames 3 --data-dir " + d +
                                "/data " + c.flags + " >/dev/null 2>" + errPath;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
    std::ifstream err(errPath);
    std::string first;
    std::getline(err, first);
    EXPECT_NE(first.find(c.message), std::string::npos) << c.name << ": " << first;
    std::string second;
    if (c.status == 1) {
      EXPECT_FALSE(std::getline(err, second)) << c.name << ": " << second;
    }
  }
}

TEST_F(BadInputExitTest, AStageFileMayAddTheStageAfterTheCatalogueLast) {
  const std::string command =
      std::string(STACKSTEP_BINARY_DIR) + "/stackstep --headless --mute --frames 3 --data-dir " +
      dir.string() + "/data --stage " + dir.string() + "/good.toml --stage-id 19 >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
