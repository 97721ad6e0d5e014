// In a real window (SDL's offscreen driver or a display), a frame that would look like the one
// on screen is not drawn or presented again; one that changes by a pixel, or moves by itself, is.
#include <gtest/gtest.h>

#include <string>

#include "common/effects/GlitchEffect.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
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

}  // namespace
}  // namespace StackstepTests
