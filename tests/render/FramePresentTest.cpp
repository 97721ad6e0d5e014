// In a real window (SDL's offscreen driver or a display), a frame that would look like the one
// on screen is not drawn or presented again; one that changes by a pixel, or moves by itself, is;
// one that changes in one place is drawn only there, and looks as the whole frame drawn anew.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "common/effects/GlitchEffect.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/common/ServiceFixture.h"
#include "tests/render/RenderWindow.h"

namespace StackstepTests {
namespace {

class FramePresentTest : public ServiceFixture {
 protected:
  static void SetUpTestSuite() { loadedHere = LoadRenderAssetsIfMissing(); }
  static void TearDownTestSuite() { ReleaseRenderAssets(loadedHere); }
  static inline bool loadedHere = false;
};

TEST_F(FramePresentTest, OnlyAFrameThatLooksDifferentIsPresented) {
  std::string error;
  auto platform = OpenSmallWindow(error);
  if (!platform) SKIP_OR_FAIL_UNDER_CI("no window: " + error);
  const Engine::SdlPlatform& window = *platform;
  Engine::Runtime runtime(std::move(platform));
  // Ten units tall in 160 pixels: a 16-pixel sprite cell is 16 pixels, one texel a pixel.
  Engine::SceneObject& camera = Engine::CreateObject("Main Camera");
  camera.AddComponent<Engine::Camera>().SetOrthographicSize(5.0f);
  Engine::SceneObject& wall = Engine::CreateObject("Wall");
  wall.AddComponent<Engine::SpriteRenderer>(Engine::SpriteLibrary::Find("wall_inner_0"));

  runtime.RunFrames(2);
  const long shown = window.PresentedFrames();
  EXPECT_GE(shown, 1);
  runtime.RunFrames(3);
  EXPECT_EQ(window.PresentedFrames(), shown) << "nothing changed";

  wall.GetTransform().SetPosition({0.02f, 0.0f, 0.0f});  // a third of a pixel
  runtime.RunFrames(1);
  EXPECT_EQ(window.PresentedFrames(), shown) << "no pixel centre crossed";

  wall.GetTransform().SetPosition({1.0f / 16.0f, 0.0f, 0.0f});  // one pixel
  runtime.RunFrames(1);
  EXPECT_EQ(window.PresentedFrames(), shown + 1);

  auto& glitch = camera.AddComponent<Common::Effects::GlitchEffect>();
  runtime.RunFrames(2);
  EXPECT_EQ(window.PresentedFrames(), shown + 1) << "an idle effect changes nothing";
  glitch.Grain = 0.2f;
  runtime.RunFrames(3);
  EXPECT_EQ(window.PresentedFrames(), shown + 4) << "grain moves every frame";
}

Engine::PixelImage Screenshot(Engine::SdlPlatform& window) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("stackstep-frame-present-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(window.SaveScreenshot(path.string()));
  auto image = Engine::PixelImage::LoadPng(path.string());
  std::filesystem::remove(path);
  return image ? *image : Engine::PixelImage();
}

// Straight to the target, and through a vignette, which keeps each pixel in place.
TEST_F(FramePresentTest, AFrameThatChangesInOnePlaceIsDrawnThereAsAWholeFrameWouldBe) {
  for (const bool vignette : {false, true}) {
    SCOPED_TRACE(vignette ? "through a vignette" : "straight");
    std::string error;
    auto platform = OpenSmallWindow(error);
    if (!platform) SKIP_OR_FAIL_UNDER_CI("no window: " + error);
    Engine::SdlPlatform& window = *platform;
    Engine::Runtime runtime(std::move(platform));
    // The screenshot frame keeps its pixels from one frame to the next, whatever the swap does.
    window.KeepFramesReadable(true);
    Engine::SceneObject& camera = Engine::CreateObject("Main Camera");
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(5.0f);
    if (vignette) camera.AddComponent<Common::Effects::GlitchEffect>().Vignette = 0.3f;
    const auto sprite = [](const char* name, Engine::Vector3 at, float alpha, int order) {
      Engine::SceneObject& object = Engine::CreateObject(name);
      auto& renderer =
          object.AddComponent<Engine::SpriteRenderer>(Engine::SpriteLibrary::Find("wall_inner_0"));
      renderer.SetAlpha(alpha);
      renderer.SetSortOrder(order);
      object.GetTransform().SetPosition(at);
      return &object;
    };
    sprite("Under", {0.0f, 0.0f, 0.0f}, 1.0f, 0);
    Engine::SceneObject* moving = sprite("Moving", {0.5f, 0.25f, 0.0f}, 0.5f, 1);
    sprite("Over", {0.75f, 0.5f, 0.0f}, 0.6f, 2);
    sprite("Far", {-1.5f, 3.0f, 0.0f}, 1.0f, 0);
    runtime.RunFrames(2);

    // The translucent sprite between the other two moves by whole pixels.
    moving->GetTransform().SetPosition({0.75f, 0.0f, 0.0f});
    const long shown = window.PresentedFrames();
    runtime.RunFrames(1);
    ASSERT_EQ(window.PresentedFrames(), shown + 1);
    const auto area = window.DrawnAreaLastFrame();
    EXPECT_GT(area[2] * area[3], 0);
    EXPECT_LT(area[2] * area[3], 90 * 160 / 4) << "only around the sprite that moved";
    const Engine::PixelImage partial = Screenshot(window);

    // A new screenshot frame holds nothing yet: all of it is drawn.
    window.KeepFramesReadable(false);
    runtime.RunFrames(1);
    window.KeepFramesReadable(true);
    runtime.RunFrames(1);
    EXPECT_EQ(window.DrawnAreaLastFrame(), (std::array<int, 4>{0, 0, 90, 160}));
    const Engine::PixelImage whole = Screenshot(window);
    ASSERT_FALSE(whole.Empty());
    EXPECT_TRUE(partial.Pixels == whole.Pixels);
  }
}

// A pixel-art sprite (three pixels a texel) drifting by odd fractions of a pixel passes edges that
// sit right on pixel centres, where rasteriser and sampler may break the tie either way; while
// something else keeps the frames partial, the pixels kept from earlier frames must still be those
// a whole frame has.
TEST_F(FramePresentTest, ASpriteDriftingThroughPixelCentresStaysWholeInPartialFrames) {
  std::string error;
  auto platform = OpenSmallWindow(error);
  if (!platform) SKIP_OR_FAIL_UNDER_CI("no window: " + error);
  Engine::SdlPlatform& window = *platform;
  Engine::Runtime runtime(std::move(platform));
  window.KeepFramesReadable(true);
  Engine::CreateObject("Main Camera")
      .AddComponent<Engine::Camera>()
      .SetOrthographicSize(5.0f / 3.0f);
  const auto sprite = [](const char* name, const char* look, Engine::Vector3 at) {
    Engine::SceneObject& object = Engine::CreateObject(name);
    object.AddComponent<Engine::SpriteRenderer>(Engine::SpriteLibrary::Find(look));
    object.GetTransform().SetPosition(at);
    return &object;
  };
  Engine::SceneObject* drifter = sprite("Drifter", "wall_inner_0", {-0.4f, 0.3f, 0.0f});
  Engine::SceneObject* blinker = sprite("Blinker", "wall_inner_0", {0.5f, -1.0f, 0.0f});
  runtime.RunFrames(2);
  for (int frame = 0; frame < 250; ++frame) {
    const float step = static_cast<float>(frame) * 0.0173f / 48.0f;
    drifter->GetTransform().SetPosition({-0.4f + step, 0.3f + 1.79f * step, 0.0f});
    blinker->GetTransform().SetPosition(
        {0.5f + static_cast<float>(frame % 2) / 16.0f, -1.0f, 0.0f});
    runtime.RunFrames(1);
    if (frame % 50 != 49) continue;
    const Engine::PixelImage partial = Screenshot(window);
    window.KeepFramesReadable(false);
    runtime.RunFrames(1);
    window.KeepFramesReadable(true);
    runtime.RunFrames(1);
    const Engine::PixelImage whole = Screenshot(window);
    ASSERT_FALSE(whole.Empty());
    ASSERT_TRUE(partial.Pixels == whole.Pixels) << "after frame " << frame;
  }
}

}  // namespace
}  // namespace StackstepTests
