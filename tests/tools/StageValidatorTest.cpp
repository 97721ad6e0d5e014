/*
 * Checks StageValidator from outside: each test writes small TOML files into a folder of its own,
 * runs ValidateFile on one of them and compares the issues that come back, down to path, line
 * number and wording. The fixture makes the folder before a test and removes it afterwards, so a
 * test sees just the files it wrote itself. That matters because a stage's id depends on the
 * catalogue lying beside it. Faults in a single file run through one parameterised table;
 * catalogues, warnings and ids have tests of their own.
 */
#include "tools/stages/StageValidator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace StageTools {
namespace {

// A stage file; with two lines of `extra` its map starts on line 6.
std::string Stage(const std::string& map, const std::string& extra, int cloneLimit = 1) {
  return "clone_limit = " + std::to_string(cloneLimit) +
         "\ncamera_offset = [0, 0]\ncamera_size_offset = 0\n" + extra + "map = \"\"\"\n" + map +
         "\"\"\"\n";
}

class StageValidatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    std::string name = "stackstep-validator-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a slash; one folder per test, nothing left behind.
    std::replace(name.begin(), name.end(), '/', '_');
    dir = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier run with the same process id may have left if it died before
    // TearDown.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The stream is a temporary, so the file is flushed and closed before the path is returned and
  // can be read at once. Writing the same name again replaces the text.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }

  // Drops the warnings and keeps the order, so a test can demand an exact number of errors
  // whatever warnings come with them.
  static std::vector<std::string> Errors(const std::vector<StageValidator::Issue>& issues) {
    std::vector<std::string> messages;
    for (const StageValidator::Issue& issue : issues) {
      if (!issue.IsWarning) {
        messages.push_back(issue.Message());
      }
    }
    return messages;
  }

  std::filesystem::path dir;
};

// S is in column 1 and G in column 4, so three presses of R walk there. Just the errors are
// checked; warnings may appear.
TEST_F(StageValidatorTest, ASoundStageWithItsSolutionPasses) {
  const auto path =
      Write("good.toml", Stage("S..G\n####\n", "solution = \"RRR\"\nnote = \"Walk.\"\n"));
  const std::vector<StageValidator::Issue> issues = StageValidator::ValidateFile(path);
  EXPECT_FALSE(StageValidator::HasErrors(issues));
}

// One faulty file and the single error it must give. `message` is the part after the path: it
// starts with ":LINE: ", or with ": " where the fault has no line, as for a missing key.
struct BadFileCase {
  const char* name;
  std::string text;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFileCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes the folder handling from the fixture and adds the parameter through WithParamInterface,
// since the fixture already derives from Test.
class BadFileTest : public StageValidatorTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, IsRejectedWithPathAndLine) {
  const auto path = Write("bad.toml", GetParam().text);
  const std::vector<std::string> errors = Errors(StageValidator::ValidateFile(path));
  // Stops the test before front() is called on an empty list. The message needs its own check for
  // empty, because it is built exactly when the count is wrong, and zero is one of the wrong
  // counts.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(errors.front(), (dir / "bad.toml").string() + GetParam().message);
}

const std::string NOTE = "note = \"n\"\n";

INSTANTIATE_TEST_SUITE_P(
    EveryKind, BadFileTest,
    ::testing::Values(
        BadFileCase{"RaggedRow", Stage("S..G\n###\n", NOTE + "solution = \"\"\n"),
                    ":8: map row 2 is 3 cells wide, the first row is 4"},
        BadFileCase{"NoStart", Stage("...G\n####\n", NOTE + "solution = \"\"\n"),
                    ":6: the map has no start (S or *)"},
        BadFileCase{"TwoStarts", Stage("S.SG\n####\n", NOTE + "solution = \"\"\n"),
                    ":7: a second start in map row 1 (the first is on line 7)"},
        BadFileCase{"NoGoal", Stage("S...\n####\n", NOTE + "solution = \"\"\n"),
                    ":6: the map has no goal (G or *)"},
        BadFileCase{"UnknownCharacter", Stage("S.?G\n####\n", NOTE + "solution = \"\"\n"),
                    ":7: unknown map character '?' in row 1, column 3 (use . # < > X B S G *)"},
        BadFileCase{"NegativeCloneLimit", Stage("S..G\n####\n", NOTE + "solution = \"RRR\"\n", -3),
                    ":1: 'clone_limit' must not be negative (it is -3)"},
        BadFileCase{"MistypedKey",
                    "clone_limit = \"1\"\ncamera_offset = [0, 0]\ncamera_size_offset = 0\n"
                    "note = \"n\"\nsolution = \"RRR\"\nmap = \"S..G\"\n",
                    ":1: 'clone_limit' must be an integer, not a string"},
        BadFileCase{"MissingKey",
                    "clone_limit = 0\ncamera_size_offset = 0\nnote = \"n\"\nsolution = \"RRR\"\n"
                    "map = \"S..G\"\n",
                    ": missing key 'camera_offset'"},
        BadFileCase{"MissingSolution", Stage("S..G\n####\n", NOTE),
                    ": missing key 'solution' (the shortest solution, letters L R C S)"},
        BadFileCase{"MissingNote", Stage("S..G\n####\n", "solution = \"RRR\"\n"),
                    ": missing key 'note' (a one-line design note)"},
        BadFileCase{"SolutionFallsShort", Stage("S..G\n####\n", NOTE + "solution = \"RR\"\n"),
                    ":5: the recorded solution does not clear the stage"},
        BadFileCase{"SolutionGoesOnAfterTheClear",
                    Stage("S..G\n####\n", NOTE + "solution = \"RRRL\"\n"),
                    ":5: the recorded solution clears the stage after 3 presses; the rest is never "
                    "pressed"},
        // Nothing is cloned yet, so the switch button is still disabled.
        BadFileCase{"SolutionPressesADisabledButton",
                    Stage("S..G\n####\n", NOTE + "solution = \"SRRR\"\n"),
                    ":5: the recorded solution's press 1 ('S') is not possible there (stage id "
                    "4)"},
        // What the catalogue suite holds every stage to, said by the validator first.
        BadFileCase{"SolutionIsNotAShortestOne",
                    Stage("S..G\n####\n", NOTE + "solution = \"RRLRR\"\n"),
                    ":5: the recorded solution has 5 presses, but RRR (3) clears the stage: "
                    "record a shortest one, or close the shortcut"},
        BadFileCase{"SolutionClearsOnlyMidFall",
                    Stage("G...\n.S..\n.###\n", NOTE + "solution = \"CL\"\n"),
                    ":5: the recorded solution clears the stage only through the clear test that "
                    "runs while the owner falls out of it; find one that ends standing"},
        BadFileCase{"TooWide",
                    Stage("S........G\n##########\n", NOTE + "solution = \"RRRRRRRRR\"\n"),
                    ":6: the map is 10 columns wide; at most 9 fit a portrait screen"},
        BadFileCase{"TooTall", Stage("S..G\n####\n", NOTE + "solution = \"RRR\"\n", 9),
                    ":6: 2 rows and a clone limit of 9 make 11 rows with the room above; at most "
                    "10 fit a portrait screen"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// The text is written out because Stage() fixes camera_size_offset at 0. S has an empty cell below
// it, which brings the first warning. Two issues without a failure show that HasErrors looks at
// the kind of issue, not at whether the list is empty.
TEST_F(StageValidatorTest, WarningsDoNotFailAFile) {
  // The start hangs in the air and the camera is far too close for the stage.
  const auto path = Write("float.toml",
                          "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = -5\n"
                          "note = \"n\"\nsolution = \"R\"\nmap = \"\"\"\nS.\n.G\n##\n\"\"\"\n");
  const std::vector<StageValidator::Issue> issues = StageValidator::ValidateFile(path);
  EXPECT_FALSE(StageValidator::HasErrors(issues));
  // Guards the two index accesses below, which also fix the order: start first, camera second.
  ASSERT_EQ(issues.size(), 2u);
  EXPECT_NE(issues[0].Message().find("warning: the start does not stand on a wall"),
            std::string::npos);
  EXPECT_NE(issues[1].Message().find("warning: the camera does not frame"), std::string::npos);
}

TEST_F(StageValidatorTest, ACatalogueChecksEachStageWithItsOwnId) {
  // The same stage, solved with a switch: fine as stage 4, impossible as stage 3 where the
  // switch button does not exist.
  const std::string stage =
      Stage("..#...G\nS....##\n##.####\n#######\n", NOTE + "solution = \"RRCRRSCRR\"\n", 2);
  // These two only fill places 1 and 2, so that the same text lands on ids 3 and 4.
  Write("a.toml", Stage("S.G\n###\n", NOTE + "solution = \"RR\"\n"));
  Write("b.toml", Stage("S.G\n###\n", NOTE + "solution = \"RR\"\n"));
  Write("c.toml", stage);
  Write("d.toml", stage);
  const auto catalogue =
      Write("catalogue.toml", "stages = [\"a.toml\", \"b.toml\", \"c.toml\", \"d.toml\"]\n");

  const std::vector<std::string> errors = Errors(StageValidator::ValidateFile(catalogue));
  // A single error for two identical files means d.toml passed. The sixth letter of RRCRRSCRR is
  // the first S, hence press 6.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front(), (dir / "c.toml").string() +
                                ":5: the recorded solution's press 6 ('S') is not possible there "
                                "(stage id 3)");
  // Only the path is passed, so the id comes from the file's place in the catalogue of the same
  // folder.
  EXPECT_EQ(StageValidator::StageIdOf(dir / "c.toml"), 3);
  EXPECT_EQ(StageValidator::StageIdOf(dir / "d.toml"), 4);
  EXPECT_FALSE(StageValidator::HasErrors(StageValidator::ValidateFile(dir / "d.toml")));
  EXPECT_TRUE(StageValidator::HasErrors(StageValidator::ValidateFile(dir / "c.toml")));
  // The 9 given here takes the place of the 3 looked up in the catalogue, and the same file
  // passes.
  EXPECT_FALSE(StageValidator::HasErrors(StageValidator::ValidateFile(dir / "c.toml", 9)));
}

TEST_F(StageValidatorTest, ACatalogueWarnsOfAnEasierStageLaterInItsWorldAndSharedSolutions) {
  // The split asks for a step away from the goals (the careful player clears it about one walk
  // in ten); the walk after it is cleared by nearly every careful walk.
  Write("a.toml", Stage(".....#.\nGG..S..\n#######\n", NOTE + "solution = \"CRLLLL\"\n"));
  Write("b.toml", Stage("S..G\n####\n", NOTE + "solution = \"RRR\"\n"));
  Write("c.toml", Stage(".....#.\nGG..S..\n#######\n", NOTE + "solution = \"CRLLLL\"\n"));
  const std::string stages = "stages = [\"a.toml\", \"b.toml\", \"c.toml\"]\n";
  // Rewrites catalogue.toml on each call, so the stage files stay the same while only the
  // catalogue text changes. Camera warnings are left out because they come from the fixed camera
  // numbers in Stage(), not from what is compared here.
  const auto warnings = [&](const std::string& catalogue) {
    std::vector<std::string> found;
    for (const StageValidator::Issue& issue :
         StageValidator::ValidateFile(Write("catalogue.toml", catalogue)))
      if (issue.IsWarning && issue.Reason.find("camera") == std::string::npos)
        found.push_back(issue.Message());
    return found;
  };
  // The later stage gets the warning, on its solution line, and the earlier one is merely named.
  const std::string shared = (dir / "c.toml").string() +
                             ":5: warning: stage 3 has the same solution as stage 1; every stage "
                             "asks for its own";
  const std::vector<std::string> oneWorld = warnings(stages);
  ASSERT_EQ(oneWorld.size(), 2u);
  // Only the start and one later phrase are compared; the text between them stays open, so it can
  // change without breaking the test.
  EXPECT_TRUE(oneWorld[0].starts_with((dir / "b.toml").string() +
                                      ":5: warning: the careful player clears stage 2 "))
      << oneWorld[0];
  EXPECT_NE(oneWorld[0].find("over 5 points more than stage 1 before it"), std::string::npos);
  EXPECT_EQ(oneWorld[1], shared);
  // A new world starts easy again; stage 3 is no easier than stage 1 in the first.
  EXPECT_EQ(warnings(stages + "worlds = [1, 2]\n"), std::vector<std::string>{shared});
}

TEST_F(StageValidatorTest, ADraftWithoutCameraKeysIsPointedAtShow) {
  const auto path = Write("draft.toml", "clone_limit = 0\nmap = \"S.G\"\n");
  // Collects every issue, since Errors() would drop the hint, which is a warning.
  std::vector<std::string> messages;
  for (const StageValidator::Issue& issue : StageValidator::ValidateFile(path))
    messages.push_back(issue.Message());
  ASSERT_EQ(messages.size(), 3u);
  // The path appears twice: as the usual prefix, without a line because absent keys have none, and
  // inside the suggested command.
  EXPECT_EQ(messages[1], path.string() + ": warning: 'stackstep-stages show " + path.string() +
                             "' suggests the camera keys");
}

TEST_F(StageValidatorTest, ABrokenCatalogueNamesTheMissingStage) {
  const auto catalogue = Write("catalogue.toml", "stages = [\n\"absent.toml\",\n]\n");
  const std::vector<std::string> errors = Errors(StageValidator::ValidateFile(catalogue));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front(), (dir / "absent.toml").string() + ": cannot read the file");
}

// The folder holds no catalogue, so the id falls back to 4, an id under which the catalogue test
// above accepts the switch button. The table of bad files relies on the same fallback where it
// expects "stage id 4".
TEST_F(StageValidatorTest, AStageOutsideACatalogueStandsInAsStageFour) {
  const auto path = Write("alone.toml", Stage("S.G\n###\n", NOTE + "solution = \"RR\"\n"));
  EXPECT_EQ(StageValidator::StageIdOf(path), 4);
}

}  // namespace
}  // namespace StageTools
