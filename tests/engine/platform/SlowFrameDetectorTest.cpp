#include "engine/platform/internal/SlowFrameDetector.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"

namespace {

namespace fs = std::filesystem;

// Frames of the given lengths on a clock that only the test moves (those numbered in `excused`
// taking a script's screenshot), traced to a file: the trace's lines, their time fixed at zero.
std::vector<std::string> Traced(const std::vector<double>& frameMs, bool traced,
                                const std::vector<std::size_t>& excused) {
  std::string pattern = (fs::temp_directory_path() / "stackstep-slow-XXXXXX").string();
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path path = fs::path(pattern) / "trace.txt";
  EXPECT_FALSE(Engine::Trace::Open(path.string()));
  Engine::Trace::SetClock([] { return 0.0; });
  double now = 1000.0;
  Engine::SlowFrameDetector detector([&now] { return now; });
  for (std::size_t frame = 0; frame < frameMs.size(); ++frame) {
    detector.FrameStarted();
    if (std::find(excused.begin(), excused.end(), frame) != excused.end()) detector.Excuse();
    now += frameMs[frame];
    detector.FrameEnded(traced);
    // Between frames (waiting for the display) counts for none of them.
    now += 7.0;
  }
  Engine::Trace::Close();
  Engine::Trace::SetClock(nullptr);
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  fs::remove_all(pattern);
  return lines;
}

TEST(SlowFrameDetectorTest, NamesEachFrameAfterTheFirstThatTakesLongerThanFiftyMilliseconds) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    bool traced;
    std::vector<std::size_t> excused;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"at and under the limit", {10.0, 49.0, 50.0, 16.7}, true, {}, {}},
      {"over it",
       {10.0, 51.0, 50.9, 120.0},
       true,
       {},
       {"0.000 slow-frame 51", "0.000 slow-frame 50", "0.000 slow-frame 120"}},
      {"the first frame is start-up", {900.0, 51.0}, true, {}, {"0.000 slow-frame 51"}},
      {"a headless frame or no trace", {10.0, 80.0}, false, {}, {}},
      // Only the frame that wrote the picture.
      {"a script's screenshot", {10.0, 200.0, 60.0}, true, {1}, {"0.000 slow-frame 60"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Traced(c.frames, c.traced, c.excused), c.lines) << c.name;
}

}  // namespace
