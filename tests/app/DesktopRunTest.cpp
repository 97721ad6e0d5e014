// The real binary as a desktop user, a packager and a stage author meet it: no display, the data
// folder the XDG rules give, an author's `--stage` run beside the player's own progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "tests/app/RealBinaryFixture.h"

namespace StackstepTests {
namespace {

namespace fs = std::filesystem;

// Most tests here put a command line together, run it in the shell, and then judge the exit
// status, the kept standard error or the files left in the scratch folder. The two-argument Run
// hides the fixture's one-argument Run, so the call inside it has to be qualified.
// DefaultDataDirTest starts no process: it changes this process's own environment for each row and
// calls DefaultDataDir directly.
class DesktopRunTest : public RealBinaryFixture {
 protected:
  // Runs the binary with `environment` before it.
  int Run(const std::string& environment, const std::string& arguments) {
    return RealBinaryFixture::Run(Command(environment, arguments));
  }
};

TEST_F(DesktopRunTest, WithNoDisplayAtAllTheGameSaysSoInOneLineAndExitsWithStatus3) {
  // env reads its -u options before the assignments, so they come first here, and the TMPDIR that
  // Command appends may follow. Leaving out --headless is what makes the game look for a display.
  EXPECT_EQ(Run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
                "--mute --frames 5 --data-dir " + (dir / "data").string()),
            3);
  const std::string text = Stderr();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("no display"), std::string::npos) << text;
}

TEST_F(DesktopRunTest, AFailedScriptCheckIsReportedOnce) {
  Write(dir / "play.txt", "wait 0.1\nexpect-state Cleared\nquit\n");
  EXPECT_EQ(Run("", "--headless --mute --scene Game --data-dir " + (dir / "data").string() +
                        " --script " + (dir / "play.txt").string()),
            1);
  const std::string text = Stderr();
  // The failing check is the script's second line, hence the 2. The second search starts one
  // character past this hit, so a repeat anywhere later in the text is found.
  const auto first = text.find("play.txt:2: expected state Cleared");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("play.txt:2", first + 1), std::string::npos) << text;
}

TEST_F(DesktopRunTest, AStageRunOpensTheGameScreenAndLeavesThePlayersStoreUntouched) {
  // With no --data-dir in the command, XDG_DATA_HOME makes this the player's own store. The whole
  // text is compared afterwards, so even a rewrite with the same values in another layout fails.
  const fs::path store = dir / "xdg" / "stackstep" / "prefs.toml";
  const std::string progress = "CLEAR_STAGE_IDS = \"1,2\"\nSTAGE_ID = 3\n";
  Write(store, progress);
  Write(dir / "draft.toml", TwoStepDraft());
  Write(dir / "play.txt", std::string(CLEAR_IT) + "quit\n");
  ASSERT_EQ(Run("XDG_DATA_HOME=" + (dir / "xdg").string(),
                "--headless --mute --stage " + (dir / "draft.toml").string() + " --script " +
                    (dir / "play.txt").string()),
            0)
      << Stderr();
  EXPECT_EQ(ReadFile(store), progress);
  EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the scratch store is thrown away";
}

TEST_F(DesktopRunTest, AStageRunWithADataDirSavesItsClearThere) {
  Write(dir / "draft.toml", TwoStepDraft());
  Write(dir / "play.txt", std::string(CLEAR_IT) + "quit\n");
  ASSERT_EQ(Run("", "--headless --mute --stage " + (dir / "draft.toml").string() + " --script " +
                        (dir / "play.txt").string() + " --data-dir " + (dir / "data").string()),
            0)
      << Stderr();
  // No --stage-id is given, so the 4 is the id the game itself files the draft under.
  EXPECT_NE(ReadFile(dir / "data" / "prefs.toml").find("CLEAR_STAGE_IDS = \"4\""),
            std::string::npos);
}

struct DataDirCase {
  const char* xdgDataHome;  // null: unset
  const char* home;
  const char* expected;
};

class DefaultDataDirTest : public ::testing::TestWithParam<DataDirCase> {
 protected:
  void SetUp() override {
    // Only variables that are set get an entry; getenv's null for an unset one is skipped.
    for (const char* name : {"XDG_DATA_HOME", "HOME"})
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    // XDG_DATA_HOME is unset first because it has no entry here if it was unset before the test,
    // and a row's value would then leak into later tests.
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_P(DefaultDataDirTest, FollowsTheXdgRules) {
  const DataDirCase c = GetParam();
  // Null and the empty string are different cases: null removes the variable, while "" leaves it
  // set but empty.
  if (c.xdgDataHome)
    ::setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", c.home, 1);
  EXPECT_EQ(App::CommandLine::DefaultDataDir(), c.expected);
}

// Only the first row's absolute path is used, giving /data/stackstep; unset, empty and relative
// values all fall back to .local/share under HOME.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultDataDirTest,
    ::testing::Values(DataDirCase{"/data", "/home/p", "/data/stackstep"},
                      DataDirCase{nullptr, "/home/p", "/home/p/.local/share/stackstep"},
                      DataDirCase{"", "/home/p", "/home/p/.local/share/stackstep"},
                      // A relative path is not a base directory: it is ignored.
                      DataDirCase{"share", "/home/p", "/home/p/.local/share/stackstep"},
                      DataDirCase{"./share", "/home/p", "/home/p/.local/share/stackstep"}));

}  // namespace
}  // namespace StackstepTests
