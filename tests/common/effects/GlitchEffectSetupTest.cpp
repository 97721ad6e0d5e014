// The glitch pass as the game screen's builder sets it up: on the camera, nearly neutral, with
// the art's noise picture as a texture of its own.
#include "scenes/game/GlitchEffectSetup.h"

#include <gtest/gtest.h>

#include "common/effects/GlitchEffect.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Common::Effects::GlitchEffect;
using Scenes::GlitchEffectSetup;

class GlitchEffectSetupTest : public ServiceFixture {
 protected:
  // The sprites are left as they were found: other suites load them once for the process.
  static void SetUpTestSuite() { loadedHere = LoadRenderAssetsIfMissing(); }
  static void TearDownTestSuite() { ReleaseRenderAssets(loadedHere); }

  // Static because the suite's set-up runs before any test object exists. It remembers whether
  // this suite loaded the sprites, so that the tear-down drops only those.
  static inline bool loadedHere = false;
};

TEST_F(GlitchEffectSetupTest, TheCameraGetsAQuietGlitchPassWithTheNoiseTexture) {
  // Build picks the camera by this object name, so the object has to exist before the call.
  Engine::SceneObject& camera = Engine::CreateObject(GlitchEffectSetup::CAMERA_NAME);
  camera.AddComponent<Engine::Camera>();
  GlitchEffect* effect = GlitchEffectSetup::Build(Engine::World::Current());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(camera.GetComponent<GlitchEffect>(), effect);
  // Nothing that moves or tears the picture while the player plays.
  EXPECT_EQ(effect->UVGlitchXScale, 0.0f);
  EXPECT_EQ(effect->UVGlitchYScale, 0.0f);
  EXPECT_EQ(effect->ScanPower, 0.0f);
  EXPECT_EQ(effect->Grain, 0.0f);
  EXPECT_FALSE(effect->UVPixelate);
  EXPECT_FALSE(effect->RGBNoise);
  EXPECT_FALSE(effect->GrayScale);
  EXPECT_GT(effect->Vignette, 0.8f);
  EXPECT_LE(effect->Vignette, 1.0f);
  EXPECT_TRUE(effect->UseNoiseTexture);
  EXPECT_EQ(effect->NoiseTexture, GlitchEffectSetup::NoiseTexture());
}

TEST_F(GlitchEffectSetupTest, TheNoiseTextureHoldsTheNoiseSpritesPixelsAndIsMadeOnce) {
  const Engine::TextureId id = GlitchEffectSetup::NoiseTexture();
  ASSERT_GE(id, 0);
  // A second call has to return the same id; a new texture for each call would pile up copies.
  EXPECT_EQ(GlitchEffectSetup::NoiseTexture(), id);
  const Engine::Sprite* sprite = Engine::SpriteLibrary::Find("fx_noise");
  ASSERT_NE(sprite, nullptr);
  const Engine::Texture* texture = Engine::Texture::Get(id);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->Size(), sprite->pixelSize);
  EXPECT_NE(id, sprite->texture) << "a texture of its own, so it can repeat";

  const Engine::PixelImage& atlas = Engine::Texture::Get(sprite->texture)->Image();
  // uvMin is a fraction of the atlas, so multiplying by its size gives the sprite's first pixel.
  // Adding 0.5 before the cut rounds to the nearest: a product of 255.9999 becomes 256, not 255.
  const int left = static_cast<int>(sprite->uvMin.x * static_cast<float>(atlas.Width) + 0.5f);
  const int top = static_cast<int>(sprite->uvMin.y * static_cast<float>(atlas.Height) + 0.5f);
  int distinct = 0;
  const std::uint32_t first = texture->Image().Rgba(0, 0);
  for (int y = 0; y < sprite->pixelSize.y; ++y)
    for (int x = 0; x < sprite->pixelSize.x; ++x) {
      // An assertion, so the first wrong pixel ends the test instead of reporting every one.
      ASSERT_EQ(texture->Image().Rgba(x, y), atlas.Rgba(left + x, top + y)) << x << "," << y;
      // Counts the pixels that differ from the top left one; a flat picture would pass the
      // comparison above but leave this at 0.
      distinct += texture->Image().Rgba(x, y) != first;
    }
  EXPECT_GT(distinct, 0) << "noise, not a flat block";
}

TEST_F(GlitchEffectSetupTest, AWorldWithoutAMainCameraGetsNoEffect) {
  // A camera under another name does not count as the main one, so Build returns null and adds no
  // effect to it.
  Engine::CreateObject("Other Camera").AddComponent<Engine::Camera>();
  EXPECT_EQ(GlitchEffectSetup::Build(Engine::World::Current()), nullptr);
  EXPECT_EQ(Engine::FindComponent<GlitchEffect>(), nullptr);
}

}  // namespace
}  // namespace StackstepTests
