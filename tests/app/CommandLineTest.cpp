/*
 * Checks how CommandLine::Parse turns argument lists into options or an error. Accepted lines are
 * compared field by field, while refused ones sit in a table that a single parameterised test runs
 * through. The remaining tests cover flags that depend on each other and the help text. Nothing
 * here opens the files or folders named in the arguments, so the names are arbitrary.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using App::CommandLine;

// A value may be the next argument, as in --frames 120, or follow an equals sign, as in
// --stage-id=7. The line mixes both, so a value flag that took too much or too little would upset
// its neighbours.
TEST(CommandLine, ReadsEveryFlagInBothSpellings) {
  const auto r =
      CommandLine::Parse({"--headless", "--frames",     "120",          "--screenshot=out.png",
                          "--window",   "720x1280",     "--fullscreen", "--mute",
                          "--data-dir", "/tmp/d",       "--scene",      "Select",
                          "--script",   "s.txt",        "--trace",      "-",
                          "--stage",    "my.toml",      "--stage-id=7", "--catalogue",
                          "cat.toml",   "--fixed-step", "--ui-size=125"});
  // Stops here on a refused line and prints the parser's error, which says more than a run of
  // mismatched fields.
  ASSERT_TRUE(r.Ok()) << r.Error;
  const auto& o = r.Options;
  EXPECT_TRUE(o.Headless);
  EXPECT_TRUE(o.FixedStep);
  EXPECT_EQ(o.Frames, 120);
  EXPECT_EQ(o.Screenshot, "out.png");
  // The outer parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(o.WindowSize, (Engine::Vector2Int{720, 1280}));
  EXPECT_TRUE(o.Fullscreen);
  EXPECT_TRUE(o.Mute);
  EXPECT_EQ(o.DataDir, "/tmp/d");
  EXPECT_EQ(o.Scene, "Select");
  EXPECT_EQ(o.Script, "s.txt");
  EXPECT_EQ(o.Trace, "-");
  EXPECT_EQ(o.Stage, "my.toml");
  EXPECT_EQ(o.StageId, 7);
  EXPECT_EQ(o.Catalogue, "cat.toml");
  EXPECT_EQ(o.UiSize, 125);
}

TEST(CommandLine, NothingGivenMeansDefaults) {
  const auto r = CommandLine::Parse(std::vector<std::string_view>{});
  ASSERT_TRUE(r.Ok());
  EXPECT_FALSE(r.Options.Headless);
  // A value that was not given reads as false, so callers can tell it from one that was.
  EXPECT_FALSE(r.Options.Frames);
  EXPECT_FALSE(r.Options.WindowSize);
  EXPECT_FALSE(r.Options.StageId);
  EXPECT_FALSE(r.Options.UiSize);
}

// One refused command line, with a fragment that its error must contain; the rest of the wording
// is free to change.
struct BadLine {
  std::vector<std::string_view> arguments;
  const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, SayWhatIsWrong) {
  const auto r = CommandLine::Parse(GetParam().arguments);
  ASSERT_FALSE(r.Ok());
  EXPECT_NE(r.Error.find(GetParam().error), std::string::npos) << r.Error;
}

// The rows cover unknown names, missing values, malformed or out of range values, and flags that
// clash or need another. A size of 0x960 has the right form but is refused for its zero width, and
// 120 is a number but not one of the three sizes.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineErrors,
                         ::testing::Values(BadLine{{"--speed", "2"}, "unknown option '--speed'"},
                                           BadLine{{"stage.toml"}, "unknown option 'stage.toml'"},
                                           BadLine{{"--frames"}, "--frames needs N"},
                                           BadLine{{"--frames", "-1"}, "whole number"},
                                           BadLine{{"--frames", "12x"}, "whole number"},
                                           BadLine{{"--window", "540*960"}, "WIDTHxHEIGHT"},
                                           BadLine{{"--window", "0x960"}, "WIDTHxHEIGHT"},
                                           BadLine{{"--stage-id", "0"}, "stage id"},
                                           BadLine{{"--ui-size", "120"}, "100, 125 or 150"},
                                           BadLine{{"--ui-size", "big"}, "100, 125 or 150"},
                                           BadLine{{"--mute=yes"}, "takes no value"},
                                           BadLine{{"--data-dir", ""}, "not an empty name"},
                                           BadLine{{"--data-dir="}, "not an empty name"},
                                           BadLine{{"--watch"}, "--watch needs --stage"},
                                           BadLine{{"--open", "AUMC", "--stage", "my.toml"},
                                                   "give one of them"}));

// Only checks that the code reaches Options.Open unchanged.
TEST(CommandLine, OpenTakesAShareCode) {
  const auto r = CommandLine::Parse({"--open=AUMCERExEQAhEAAAAGFa"});
  ASSERT_TRUE(r.Ok()) << r.Error;
  EXPECT_EQ(r.Options.Open, "AUMCERExEQAhEAAAAGFa");
}

TEST(CommandLine, WatchGoesWithAStageFile) {
  const auto r = CommandLine::Parse({"--stage", "draft.toml", "--watch"});
  ASSERT_TRUE(r.Ok()) << r.Error;
  EXPECT_TRUE(r.Options.Watch);
  // A stage file alone must not turn watching on; the table above holds the reverse, --watch with
  // no stage.
  EXPECT_FALSE(CommandLine::Parse({"--stage", "draft.toml"}).Options.Watch);
}

// The list is kept by hand, so a new flag is covered only once it is added here.
TEST(CommandLine, HelpListsEveryFlag) {
  const std::string help = CommandLine::HelpText();
  for (const char* flag :
       {"--headless", "--frames", "--screenshot", "--window", "--fullscreen", "--mute",
        "--data-dir", "--scene", "--script", "--trace", "--stage", "--stage-id", "--catalogue",
        "--watch", "--fixed-step", "--open", "--ui-size", "--help", "--version"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
