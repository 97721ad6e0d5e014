#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The real binary, headless, playing the first stage's solution from a script: what a player's
// presses lead to must show in the trace and end up in the store.
class ScriptedPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("stackstep-scripted-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  int Play(const std::string& script, const std::string& scene = "Game") {
    {
      std::ofstream out(dir / "play.txt");
      out << script;
    }
    const std::string command =
        std::string(STACKSTEP_BINARY_DIR) + "/stackstep --headless --mute --scene " + scene +
        " --data-dir " + (dir / "data").string() + " --trace " + (dir / "trace.txt").string() +
        " --script " + (dir / "play.txt").string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

TEST_F(ScriptedPlayTest, PlayingTheFirstStagesSolutionClearsItAndSavesTheProgress) {
  ASSERT_EQ(Play("wait 1.5\n"
                 "press right\nwait 0.5\n"
                 "press right\nwait 0.5\n"
                 "press right\nwait 0.5\n"
                 "expect-state Clear\n"
                 "wait 2\n"
                 "expect-state Cleared\n"
                 "quit\n"),
            0);
  const std::string trace = ReadFile(dir / "trace.txt");
  EXPECT_NE(trace.find(" scene Game\n"), std::string::npos);
  const auto clear = trace.find(" state Clear\n");
  const auto cleared = trace.find(" state Cleared\n");
  ASSERT_NE(clear, std::string::npos) << trace;
  ASSERT_NE(cleared, std::string::npos) << trace;
  EXPECT_LT(clear, cleared);
  EXPECT_NE(trace.find(" se goal\n"), std::string::npos);
  EXPECT_NE(trace.find(" store\n"), std::string::npos);

  const std::string prefs = ReadFile(dir / "data" / "prefs.toml");
  EXPECT_NE(prefs.find("CLEAR_STAGE_IDS = \"1\"\n"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("STAGE_ID = 2\n"), std::string::npos) << prefs;
}

TEST_F(ScriptedPlayTest, UndoAndHintByKeyButtonAndShoulderCountOnlyTheMovesThatStay) {
  ASSERT_EQ(Play("wait 1.5\n"
                 "press right\nwait 0.5\npad lb\nwait 0.3\n"
                 "press right\nwait 0.5\nkey z\nwait 0.3\n"
                 "press right\nwait 0.5\nkey u\nwait 0.3\n"
                 "# nothing is left to undo: refused without a sound\n"
                 "press undo\nwait 0.3\n"
                 "key h\nwait 0.2\npress hint\nwait 0.2\npad rb\nwait 0.2\n"
                 "press right\nwait 0.5\n"
                 "press right\nwait 0.5\n"
                 "press right\nwait 0.5\n"
                 "expect-state Clear\n"
                 "quit\n"),
            0);
  const std::string trace = ReadFile(dir / "trace.txt");
  std::size_t undos = 0;
  for (auto at = trace.find(" se undo\n"); at != std::string::npos;
       at = trace.find(" se undo\n", at + 1))
    ++undos;
  EXPECT_EQ(undos, 3u) << trace;
  const std::string prefs = ReadFile(dir / "data" / "prefs.toml");
  EXPECT_NE(prefs.find("BEST_MOVES = \"1:3\"\n"), std::string::npos) << prefs;
}

TEST_F(ScriptedPlayTest, TheEndingOpensByNameAndLeadsBackToTheTitle) {
  EXPECT_EQ(Play("wait 0.5\nexpect-scene Thanks\npress title\nwait 1\nexpect-scene Title\nquit\n",
                 "Thanks"),
            0);
}

TEST_F(ScriptedPlayTest, AFailedExpectationEndsTheRunWithStatusOneNamingTheLine) {
  EXPECT_EQ(Play("wait 0.1\nexpect-state Cleared\nquit\n"), 1);
  EXPECT_NE(ReadFile(dir / "trace.txt").find("play.txt:2"), std::string::npos);
}

}  // namespace
