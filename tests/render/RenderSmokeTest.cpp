#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"
#include "tests/render/RenderWindow.h"

namespace {

// How the binary says it could get no window or no GL (see app/main.cpp).
constexpr int EXIT_NO_DISPLAY = 3;

// Pictures and the store in a folder of this process alone: the user's own store stays untouched,
// and these tests running at the same moment in another build tree never swap pictures with us.
struct ScratchDir {
  ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stackstep-smoke-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder " + pattern);
    path = pattern;
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};
const ScratchDir SCRATCH;

const std::string BINARY =
    std::string(STACKSTEP_BINARY_DIR) + "/stackstep --data-dir " + (SCRATCH.path / "data").string();
const std::string GOLDEN =
    std::string(STACKSTEP_SOURCE_DIR) + "/tests/render/golden/render_smoke.png";

int RunShell(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Shot(const std::string& name) {
  return (SCRATCH.path / (name + ".png")).string();
}

// Pixels differ when any channel is off by more than a rounding step or two of a different GL
// driver; a few such pixels (glyph edges) are allowed, a changed picture is not.
void ExpectMatchesGolden(const std::string& path) {
  std::string error;
  const auto actual = Engine::PixelImage::LoadPng(path, &error);
  ASSERT_TRUE(actual) << error;
  const auto golden = Engine::PixelImage::LoadPng(GOLDEN, &error);
  ASSERT_TRUE(golden) << error;
  ASSERT_EQ(actual->Width, golden->Width);
  ASSERT_EQ(actual->Height, golden->Height);
  long differing = 0;
  for (std::size_t i = 0; i < actual->Pixels.size(); i += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(int{actual->Pixels[i + c]} - int{golden->Pixels[i + c]}));
    differing += worst > 24;
  }
  const long total = long{actual->Width} * actual->Height;
  EXPECT_LT(differing, total / 500) << differing << " of " << total << " pixels differ from "
                                    << GOLDEN << "; the new picture is " << path;
}

TEST(RenderSmoke, OffscreenFrameMatchesTheGoldenPicture) {
  const std::string shot = Shot("smoke-offscreen");
  std::filesystem::remove(shot);
  const int status = RunShell("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + BINARY +
                              " --scene RenderSmoke --frames 3 --screenshot " + shot);
  if (status == EXIT_NO_DISPLAY) SKIP_OR_FAIL_UNDER_CI("no GL through SDL's offscreen driver here");
  ASSERT_EQ(status, 0);
  ExpectMatchesGolden(shot);
}

TEST(RenderSmoke, RealXWindowUnderXvfbDrawsTheSamePicture) {
  if (RunShell("command -v xvfb-run") != 0) SKIP_OR_FAIL_UNDER_CI("xvfb-run is not installed");
  const std::string shot = Shot("smoke-xvfb");
  std::filesystem::remove(shot);
  const int status = RunShell("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a " + BINARY +
                              " --scene RenderSmoke --frames 3 --screenshot " + shot);
  if (status == EXIT_NO_DISPLAY) SKIP_OR_FAIL_UNDER_CI("no GL under Xvfb here");
  ASSERT_EQ(status, 0);
  ExpectMatchesGolden(shot);
}

TEST(RenderSmoke, LetterboxesAWideWindow) {
  const std::string shot = Shot("smoke-wide");
  const int status =
      RunShell("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + BINARY +
               " --scene RenderSmoke --frames 1 --window 800x400 --screenshot " + shot);
  if (status == EXIT_NO_DISPLAY) SKIP_OR_FAIL_UNDER_CI("no GL through SDL's offscreen driver here");
  ASSERT_EQ(status, 0);
  const auto image = Engine::PixelImage::LoadPng(shot);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Width, 800);
  // 9:16 in 400 rows is 225 columns wide, centred: black bars either side, the scene between.
  EXPECT_EQ(image->Rgba(10, 200), 0x000000ffu);
  EXPECT_EQ(image->Rgba(789, 200), 0x000000ffu);
  EXPECT_NE(image->Rgba(400, 5), 0x000000ffu);
}

// The game's own screens draw their world out to the window's edges, whatever its shape; only the
// UI keeps to the portrait area.
TEST(RenderSmoke, TheScreensSceneryFillsAWideAndATallWindow) {
  struct Case {
    const char* scene;
    const char* window;
    int width, height;
  };
  for (const Case c : {Case{"Title", "1280x720", 1280, 720}, Case{"Select", "1280x720", 1280, 720},
                       Case{"Game", "1280x720", 1280, 720}, Case{"Title", "450x1000", 450, 1000}}) {
    const std::string shot = Shot(std::string("fill-") + c.scene);
    const int status =
        RunShell("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + BINARY + " --scene " +
                 c.scene + " --frames 20 --window " + c.window + " --screenshot " + shot);
    if (status == EXIT_NO_DISPLAY) GTEST_SKIP() << "no GL through SDL's offscreen driver here";
    ASSERT_EQ(status, 0) << c.scene;
    const auto image = Engine::PixelImage::LoadPng(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width, c.width);
    for (int x : {0, c.width / 8, c.width - 1})
      for (int y : {0, c.height / 2, c.height - 1})
        EXPECT_NE(image->Rgba(x, y), 0x000000ffu)
            << c.scene << " " << c.window << " at " << x << "," << y;
  }
}

// With --fixed-step a window's frames advance like headless ones, so the drifting clouds and the
// breathing focus frame stand where they stood last time: one script, the same pictures.
TEST(RenderSmoke, AFixedStepScriptDrawsTheSamePicturesEveryRun) {
  const std::filesystem::path script = SCRATCH.path / "fixed-step.txt";
  std::vector<std::string> shots;
  for (int run = 0; run < 2; ++run) {
    const std::string title = Shot("fixed-title-" + std::to_string(run));
    const std::string select = Shot("fixed-select-" + std::to_string(run));
    std::ofstream(script) << "wait 1.3\nscreenshot " << title
                          << "\nkey enter\nwait 0.9\nkey right\n"
                          << "wait 0.45\nscreenshot " << select << "\nquit\n";
    const int status = RunShell("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + BINARY +
                                " --fixed-step --script " + script.string());
    if (status == EXIT_NO_DISPLAY) SKIP_OR_FAIL_UNDER_CI("no GL through SDL's offscreen driver");
    ASSERT_EQ(status, 0);
    shots.push_back(title);
    shots.push_back(select);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const auto first = Engine::PixelImage::LoadPng(shots[i]);
    const auto second = Engine::PixelImage::LoadPng(shots[i + 2]);
    ASSERT_TRUE(first && second) << shots[i];
    EXPECT_TRUE(first->Pixels == second->Pixels) << shots[i] << " and " << shots[i + 2];
  }
}

struct ExitCase {
  const char* arguments;
  int status;
};

class BinaryExitStatus : public ::testing::TestWithParam<ExitCase> {};

TEST_P(BinaryExitStatus, TellsSuccessUsageAndRunFailuresApart) {
  EXPECT_EQ(RunShell(BINARY + " " + GetParam().arguments), GetParam().status)
      << GetParam().arguments;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BinaryExitStatus,
    ::testing::Values(ExitCase{"--help", 0}, ExitCase{"--version", 0},
                      ExitCase{"--headless --frames 3", 0},
                      ExitCase{"--headless --scene RenderSmoke --frames 2", 0},
                      ExitCase{"--frobnicate", 2}, ExitCase{"--frames", 2},
                      ExitCase{"--frames soon", 2}, ExitCase{"--window 540", 2},
                      ExitCase{"--headless --scene NoSuchScene --frames 1", 2},
                      // Nothing is drawn headless, so there is no picture to write.
                      ExitCase{"--headless --frames 1 --screenshot /tmp/stackstep-none.png", 1}));

}  // namespace
