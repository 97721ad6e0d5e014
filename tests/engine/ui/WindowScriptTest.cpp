#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UiButton.h"

namespace {

// Without GL a developer's machine skips these; under CI (CI=true) a missing display is a
// broken GL path and fails, so that it cannot pass silently.
bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}
#define SKIP_OR_FAIL_UNDER_CI(why)  \
  do {                              \
    if (UnderCi()) FAIL() << (why); \
    GTEST_SKIP() << (why);          \
  } while (false)

// With a display (xvfb-run, or SDL_VIDEODRIVER=offscreen) a scripted tap in layout units goes
// through the real window's letterbox to the button, and the frame with the UI can be saved.
TEST(WindowScriptTest, AScriptedTapReachesAButtonInTheRealWindow) {
  if (const auto error = Engine::LoadRenderAssets("assets"))
    SKIP_OR_FAIL_UNDER_CI(error->Message());
  // The window refuses to open unseen by accident; without a display, ask for that outright.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  Engine::SdlPlatformOptions options;
  options.WindowSize = {600, 900};  // wider than 9:16: the layout is letterboxed at the sides
  options.Vsync = false;
  auto platform = Engine::SdlPlatform::Create(options, &error);
  if (!platform) SKIP_OR_FAIL_UNDER_CI("no display: " + error);

  Engine::Runtime runtime{std::move(platform)};
  Engine::SceneObject& canvas = UiTest::MakeCanvas();
  Engine::SceneObject& o = UiTest::MakeElement(canvas, "Play", 340, 860, 400, 200);
  o.GetComponent<Engine::UiImage>()->SetColor(Engine::Color::FromRgba(0x3080e0ff));
  auto& button = o.AddComponent<Engine::UiButton>();
  int clicks = 0;
  auto sub = button.OnClickStream().Subscribe([&](auto) { ++clicks; });
  Engine::InputBindings::Bind("play", button);

  const auto shot = std::filesystem::temp_directory_path() /
                    ("stackstep-window-script-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(shot);
  auto script = Engine::ScriptPlayer::LoadText(
      "frames 2\ntap 500 950\npress play\ntap 100 100\nscreenshot " + shot.string() + "\nquit\n",
      "window.txt", error);
  ASSERT_NE(script, nullptr) << error;
  script->Attach(runtime);
  for (int frame = 0; frame < 30 && !script->QuitRequested(); ++frame) runtime.Step();

  EXPECT_FALSE(script->Failed()) << script->FailureMessage();
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  std::filesystem::remove(shot);
}

}  // namespace
