#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RealBinaryFixture.h"

namespace StackstepTests {
namespace {

namespace fs = std::filesystem;

// The real binary, headless, playing the first stage's solution from a script: what a player's
// presses lead to must show in the trace and end up in the store.
class ScriptedPlayTest : public RealBinaryFixture {
 protected:
  void SetUp() override {
    RealBinaryFixture::SetUp();
    fs::create_directories(dir / "data");
  }

  int Play(const std::string& script, const std::string& scene = "Game",
           const std::string& flags = "") {
    return PlayWith("--scene " + scene + " " + flags, script);
  }
  // The game on the test's data folder with `flags`, traced, playing `script`.
  int PlayWith(const std::string& flags, const std::string& script) {
    Write(dir / "play.txt", script);
    return Run(Command("", "--headless --mute --data-dir " + (dir / "data").string() + " --trace " +
                               (dir / "trace.txt").string() + " --script " +
                               (dir / "play.txt").string() + " " + flags));
  }
};

// Three steps right clear the first stage; the clear has played out two seconds later.
constexpr const char* FIRST_STAGE_CLEAR =
    "wait 1.5\n"
    "press right\nwait 0.5\n"
    "press right\nwait 0.5\n"
    "press right\nwait 0.5\n"
    "expect-state Clear\n"
    "wait 2\n"
    "expect-state Cleared\n"
    "quit\n";

TEST_F(ScriptedPlayTest, PlayingTheFirstStagesSolutionClearsItAndSavesTheProgress) {
  ASSERT_EQ(Play(FIRST_STAGE_CLEAR), 0);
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

// The trace lines of `kind` with their times ("1.234 state Clear"), in order.
std::vector<std::string> Lines(const std::string& trace, const std::string& kind) {
  std::vector<std::string> found;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (line.find(" " + kind + " ") != std::string::npos) found.push_back(line);
  return found;
}

TEST_F(ScriptedPlayTest, ReducedMotionDrawsNoGlitchPassNorShakesAndKeepsTheGameplayTiming) {
  ASSERT_EQ(Play(FIRST_STAGE_CLEAR), 0);
  const std::string full = ReadFile(dir / "trace.txt");
  EXPECT_NE(full.find(" motion full\n"), std::string::npos) << full;
  EXPECT_NE(full.find(" pass glitch on\n"), std::string::npos) << full;

  fs::remove_all(dir / "data");
  fs::create_directories(dir / "data");
  ASSERT_EQ(Play(FIRST_STAGE_CLEAR, "Game", "--reduced-motion"), 0);
  const std::string reduced = ReadFile(dir / "trace.txt");
  EXPECT_NE(reduced.find(" motion reduced\n"), std::string::npos) << reduced;
  EXPECT_TRUE(Lines(reduced, "pass").empty()) << reduced;
  EXPECT_EQ(reduced.find(" shake"), std::string::npos) << reduced;
  // Every step of play happens at the same moment either way.
  EXPECT_EQ(Lines(reduced, "state"), Lines(full, "state"));
  EXPECT_EQ(Lines(reduced, "se"), Lines(full, "se"));
}

TEST_F(ScriptedPlayTest, AKeyThePlayerBoundPlaysTheStageAndTheOldOneNoLonger) {
  {
    std::ofstream out(dir / "data" / "prefs.toml");
    out << "KEY_BINDINGS = \"right=l\"\n";
  }
  ASSERT_EQ(Play("wait 1.5\n"
                 "key right\nwait 0.5\n"
                 "dump\n"
                 "key l\nwait 0.5\n"
                 "key l\nwait 0.5\n"
                 "key l\nwait 0.5\n"
                 "expect-state Clear\n"
                 "quit\n"),
            0);
  const std::string trace = ReadFile(dir / "trace.txt");
  // The arrow moved nobody: no step sound before the first press of the new key.
  const auto dump = trace.find(" grid ");
  ASSERT_NE(dump, std::string::npos) << trace;
  EXPECT_EQ(trace.substr(0, dump).find(" se move"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" state Clear\n"), std::string::npos) << trace;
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

// The real binary, keys only: three quick Rights clear stage 1 at par (the trace says so), a
// retry of stage 2 is undone back to where it stood, and Next leads from one stage to the next.
TEST_F(ScriptedPlayTest, QuickKeysClearAtParAndNextLeadsOnWhereUndoTakesARetryBack) {
  ASSERT_EQ(Play("wait 1.5\n"
                 "key right\nwait 0.1\nkey right\nwait 0.1\nkey right\n"
                 "wait 2.2\nexpect-state Cleared\n"
                 "press next\nwait 2.5\nexpect-scene Game\nexpect-state Play\n"
                 "key right\nwait 0.5\nkey r\nwait 2.5\nexpect-state Play\n"
                 "key z\nwait 0.5\ndump\nquit\n"),
            0);
  const std::string trace = ReadFile(dir / "trace.txt");
  EXPECT_NE(trace.find(" clear moves 3 par 3 stars 3\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" grid .O....\n"), std::string::npos) << "the step before the retry";
  const std::string prefs = ReadFile(dir / "data" / "prefs.toml");
  EXPECT_NE(prefs.find("BEST_STARS = \"1:3\"\n"), std::string::npos) << prefs;
}

TEST_F(ScriptedPlayTest, TheEndingOpensByNameAndLeadsBackToTheTitle) {
  EXPECT_EQ(Play("wait 0.5\nexpect-scene Thanks\npress title\nwait 1\nexpect-scene Title\nquit\n",
                 "Thanks"),
            0);
}

TEST_F(ScriptedPlayTest, AFailedExpectationEndsTheRunWithStatusOneNamingTheLine) {
  EXPECT_EQ(Play("wait 0.1\nexpect-state Cleared\nquit\n"), 1);
  // The failing expectation is the script's second line, hence the 2.
  EXPECT_NE(ReadFile(dir / "trace.txt").find("play.txt:2"), std::string::npos);
}

// A share code on the command line opens the game screen on its stage (stage 4's code here), and
// its clear leads to the editor holding it; a mistyped one opens the editor, which says why.
TEST_F(ScriptedPlayTest, OpenPlaysTheStageOfAShareCode) {
  const auto run = [this](const std::string& code, const std::string& script) {
    return PlayWith("--open " + code, script);
  };
  ASSERT_EQ(run("AUMCERExEQAhEAAAAGFa",
                "expect-scene Game\nwait 1.5\n"
                "press right\nwait 0.5\npress right\nwait 0.5\n"
                "press clone\nwait 0.3\npress clone\nwait 0.3\n"
                "press right\nwait 0.5\npress right\nwait 0.5\n"
                "expect-state Clear\nwait 5\nexpect-scene Editor\nquit\n"),
            0)
      << ReadFile(dir / "trace.txt");
  const std::string prefs = ReadFile(dir / "data" / "prefs.toml");
  EXPECT_EQ(prefs.find("CLEAR_STAGE_IDS"), std::string::npos) << "no catalogue stage was cleared";
  EXPECT_EQ(run("AUMDERExEQAhEAAAAGFa", "expect-scene Editor\nwait 1\nquit\n"), 0)
      << ReadFile(dir / "trace.txt");
}

// The whole way through by keys alone, and the same by gamepad buttons alone: the title, stage
// select, stage 1 solved, the settings window (skin, volume, the language there and back,
// stages), back to the title and quit.
// Each script ends by asking the game to quit; the check after it fails the run if it did not.
struct DeviceRun {
  const char* name;
  const char* script;
};

const DeviceRun DEVICE_RUNS[] = {
    {"keyboard",
     "wait 1.5\nkey enter\nwait 1.5\nexpect-scene Select\n"
     "key enter\nwait 2.5\nexpect-scene Game\n"
     "key right\nwait 0.5\nkey d\nwait 0.5\nkey right\nwait 0.5\nexpect-state Clear\n"
     "wait 5\nexpect-scene Select\n"
     "key enter\nwait 2.5\nexpect-scene Game\n"
     "key escape\nwait 0.3\nexpect-state Settings\n"
     "key enter\nwait 0.2\nkey s\nkey space\nwait 0.6\nkey down\nkey right\nwait 0.2\n"
     "key down\nkey down\nkey down\nkey enter\nwait 0.2\nkey enter\nwait 0.2\n"
     "key down\nkey down\nkey down\nkey enter\nwait 1.5\nexpect-scene Select\n"
     "key backspace\nwait 1.5\nexpect-scene Title\n"
     "wait 1.5\nkey escape\nwait 0.2\nkey left\nwait 0.2\nkey enter\nwait 2\n"
     "expect-scene StillRunning\n"},
    {"gamepad",
     "wait 1.5\npad south\nwait 1.5\nexpect-scene Select\n"
     "pad south\nwait 2.5\nexpect-scene Game\n"
     "pad dpadright\nwait 0.5\npad stickright\nwait 0.5\npad dpadright\nwait 0.5\n"
     "expect-state Clear\nwait 5\nexpect-scene Select\n"
     "pad south\nwait 2.5\nexpect-scene Game\n"
     "pad start\nwait 0.3\nexpect-state Settings\n"
     "pad south\nwait 0.2\npad dpaddown\npad south\nwait 0.6\npad stickdown\n"
     "pad dpadright\nwait 0.2\npad dpaddown\npad dpaddown\npad dpaddown\npad south\nwait 0.2\n"
     "pad south\nwait 0.2\npad dpaddown\npad dpaddown\npad dpaddown\npad south\nwait 1.5\n"
     "expect-scene Select\npad east\nwait 1.5\nexpect-scene Title\n"
     "wait 1.5\npad dpaddown\npad dpaddown\npad dpaddown\npad south\nwait 2\n"
     "expect-scene StillRunning\n"},
};

class DeviceRunTest : public ScriptedPlayTest, public ::testing::WithParamInterface<DeviceRun> {};

TEST_P(DeviceRunTest, EveryScreenIsPlayedByOneDeviceAlone) {
  ASSERT_EQ(Play(GetParam().script, "Title"), 0) << ReadFile(dir / "trace.txt");
  const std::string trace = ReadFile(dir / "trace.txt");
  EXPECT_NE(trace.find(" state Cleared\n"), std::string::npos);
  EXPECT_EQ(trace.find(" error "), std::string::npos) << trace;
  const std::string prefs = ReadFile(dir / "data" / "prefs.toml");
  EXPECT_NE(prefs.find("CLEAR_STAGE_IDS = \"1\"\n"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("SKIN_ID = 1\n"), std::string::npos) << "the skin changed once";
  EXPECT_NE(prefs.find("LANGUAGE = \"en\"\n"), std::string::npos) << "picked twice, back home";
  EXPECT_NE(prefs.find("VOLUME = 0.5\n"), std::string::npos) << "one step up from 0.4";
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceRunTest, ::testing::ValuesIn(DEVICE_RUNS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace StackstepTests
