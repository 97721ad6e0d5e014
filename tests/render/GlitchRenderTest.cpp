// The glitch pass in a real window (SDL's offscreen driver or a display): it still shows once it
// is turned up, though an idle one is left out of the frame and a vignette-only one takes the
// cheap shader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/effects/GlitchEffect.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "tests/common/ServiceFixture.h"
#include "tests/render/RenderWindow.h"

namespace StackstepTests {
namespace {

using Common::Effects::GlitchEffect;

class GlitchRenderTest : public ServiceFixture {
 protected:
  static void SetUpTestSuite() { loadedHere = LoadRenderAssetsIfMissing(); }
  static void TearDownTestSuite() { ReleaseRenderAssets(loadedHere); }

  // Red channel of the last frame at a pixel (x, y from the top-left).
  static int Red(Engine::Runtime& runtime, int x, int y) {
    // With the process id: a run in another build tree at the same moment must not swap pictures.
    const auto path = std::filesystem::temp_directory_path() /
                      ("stackstep-glitch-render-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(runtime.GetPlatform().SaveScreenshot(path.string()));
    const auto image = Engine::PixelImage::LoadPng(path.string());
    if (!image) return -1;
    return static_cast<int>(image->Rgba(x, y) >> 24);
  }

  static inline bool loadedHere = false;
};

TEST_F(GlitchRenderTest, AnIdleEffectLeavesThePictureAndATurnedUpOneShows) {
  std::string error;
  auto platform = OpenSmallWindow(error);
  if (!platform) SKIP_OR_FAIL_UNDER_CI("no window: " + error);
  Engine::Runtime runtime(std::move(platform));
  runtime.GetPlatform().KeepFramesReadable(true);
  Engine::SceneObject& camera = Engine::CreateObject("Main Camera");
  camera.AddComponent<Engine::Camera>().SetBackgroundColor({0.8f, 0.8f, 0.8f, 1.0f});
  auto& effect = camera.AddComponent<GlitchEffect>();
  runtime.RunFrames(2);
  const int centre = Red(runtime, 45, 80);
  EXPECT_NEAR(centre, 204, 1);
  EXPECT_EQ(Red(runtime, 0, 0), centre) << "idle: the corners are as bright as the centre";

  effect.Vignette = 0.0f;
  runtime.RunFrames(1);
  EXPECT_LT(Red(runtime, 0, 0), centre / 4) << "the vignette darkens the corners";
  EXPECT_NEAR(Red(runtime, 45, 80), centre, 1);

  effect.Vignette = 1.0f;
  effect.ScanPower = 1.0f;
  runtime.RunFrames(1);
  int darkest = 255;
  int brightest = 0;
  for (int y = 70; y < 78; ++y) {
    const int red = Red(runtime, 45, y);
    darkest = std::min(darkest, red);
    brightest = std::max(brightest, red);
  }
  EXPECT_GT(brightest - darkest, 100) << "scan lines stripe the rows";
}

// Over an opaque camera the vignette is drawn as a shade multiplied into the picture, with no
// pass: each pixel comes out as the pass's formula gives it, to a level.
TEST_F(GlitchRenderTest, AVignetteOverAnOpaqueCameraDarkensEachPixelAsThePassWould) {
  std::string error;
  auto platform = OpenSmallWindow(error);
  if (!platform) SKIP_OR_FAIL_UNDER_CI("no window: " + error);
  Engine::Runtime runtime(std::move(platform));
  runtime.GetPlatform().KeepFramesReadable(true);
  Engine::SceneObject& camera = Engine::CreateObject("Main Camera");
  camera.AddComponent<Engine::Camera>().SetBackgroundColor({0.8f, 0.8f, 0.8f, 1.0f});
  auto& effect = camera.AddComponent<GlitchEffect>();
  effect.Vignette = 0.4f;
  runtime.RunFrames(2);
  ASSERT_TRUE(effect.DrawsAsShade());
  const Engine::Vector2Int size = Engine::Screen::WindowSize();
  for (const auto& [x, y] : {std::pair{0, 0}, {10, 20}, {45, 80}, {70, 150}, {89, 159}}) {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size.x) - 0.5f;
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size.y) - 0.5f;
    const float t = std::clamp((std::sqrt(u * u + v * v) * 1.4142136f - 0.25f) / 0.75f, 0.0f, 1.0f);
    const float factor = 1.0f + (effect.Vignette - 1.0f) * t * t * (3.0f - 2.0f * t);
    EXPECT_NEAR(Red(runtime, x, y), 204.0f * factor, 1.5f) << x << ", " << y;
  }
}

}  // namespace
}  // namespace StackstepTests
