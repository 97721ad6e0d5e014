/*
 * Checks the trace log: the format of a line, the clock that stamps it, and what happens when the
 * file is closed or cannot be opened. Trace and log settings are shared by the whole process, so
 * each test works in its own temporary directory and the fixture puts the settings back
 * afterwards. Open returns an error on failure and nothing on success, hence the ASSERT_FALSE
 * around it.
 */
#include "engine/core/Trace.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

namespace fs = std::filesystem;

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "stackstep-trace-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the
    // directory's real name can be read from it only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "trace.txt").string();
    Engine::Log::SetQuiet(true);
  }
  // The trace is closed before its directory is removed, and the clock is cleared so that the next
  // test does not inherit it.
  void TearDown() override {
    Engine::Trace::Close();
    Engine::Trace::SetClock(nullptr);
    Engine::Log::SetQuiet(false);
    fs::remove_all(dir);
  }
  // Opens the file afresh on each call, so while the trace is still open it sees just what has
  // already been flushed.
  std::string Written() const {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
  std::string path;
};

// Seconds are rounded, so 1.23456 becomes 1.235. Empty arguments leave no trailing space, and a
// line break is written as a backslash and an n, which keeps one event on one line.
TEST_F(TraceTest, LinesAreSecondsWithThreeDecimalsThenKindThenArguments) {
  struct Case {
    double seconds;
    const char* kind;
    const char* args;
    const char* line;
  };
  const Case cases[] = {
      {0.0, "scene", "Title", "0.000 scene Title"},
      {1.23456, "store", "", "1.235 store"},
      {12.0, "owner", "1 clones-left 2", "12.000 owner 1 clones-left 2"},
      {0.5, "error", "two\nlines", "0.500 error two\\nlines"},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::Trace::Format(c.seconds, c.kind, c.args), c.line);
}

TEST_F(TraceTest, EachLineIsOnDiskAsSoonAsItIsWrittenAndUsesTheRuntimeClock) {
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.25f)};
  ASSERT_FALSE(Engine::Trace::Open(path));
  EXPECT_TRUE(Engine::Trace::Enabled());
  Engine::Trace::Line("scene", "Title");
  EXPECT_EQ(Written(), "0.000 scene Title\n");

  // Two frames of 0.25 s bring the runtime's clock to 0.500.
  runtime.RunFrames(2);
  Engine::Trace::Line("se", "move");
  EXPECT_EQ(Written(), "0.000 scene Title\n0.500 se move\n");
}

// A fixed clock stands in for a runtime here. Closing must also cut the link to the error log, so
// neither of the two later messages may reach the file.
TEST_F(TraceTest, ErrorLogMessagesBecomeErrorLinesWhileTracing) {
  Engine::Trace::SetClock([] { return 1.0; });
  ASSERT_FALSE(Engine::Trace::Open(path));
  Engine::Log::Error("ownerが見つかりません");
  Engine::Trace::Close();
  EXPECT_FALSE(Engine::Trace::Enabled());
  Engine::Log::Error("after close");
  Engine::Trace::Line("se", "after close");
  EXPECT_EQ(Written(), "1.000 error ownerが見つかりません\n");
}

TEST_F(TraceTest, AnUnopenableFileIsReportedNotFatal) {
  const auto error = Engine::Trace::Open((dir / "missing" / "trace.txt").string());
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("trace.txt"), std::string::npos);
  EXPECT_FALSE(Engine::Trace::Enabled());
  // Writing without an open file must do no harm.
  Engine::Trace::Line("scene", "Title");
}

TEST_F(TraceTest, ALineAfterTheRuntimeHasGoneIsStampedWithTheTimeItEndedAt) {
  ASSERT_FALSE(Engine::Trace::Open(path));
  {
    Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.5f)};
    // Nine frames of 0.5 s give 4.500, and the line written after the runtime has gone must carry
    // that same stamp. Falling back to another clock would make time run backwards in the file.
    runtime.RunFrames(9);  // far more game time than the wall clock has seen
    Engine::Trace::Line("state", "Cleared");
  }
  Engine::Trace::Line("store");
  EXPECT_EQ(Written(), "4.500 state Cleared\n4.500 store\n");
}

}  // namespace
