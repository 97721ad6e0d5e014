// The glitch pass as the game screen carries it: on the camera, nearly neutral, with the art's
// noise picture as a texture of its own.
#include <gtest/gtest.h>

#include "effects/GlitchEffect.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "scenes/GlitchEffectSetup.h"
#include "tests/scenes/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Effects::GlitchEffect;

// A minimal stage, just enough for the game to start and build its camera.
constexpr const char* SMALL_STAGE = R"(clone_limit = 1
camera_offset = [0, 0]
camera_size_offset = 0
map = """
S..G
####
"""
)";

// Adds nothing to the base fixture; the separate name only groups these tests. Each test decides
// for itself whether the game is started.
class GlitchEffectSceneTest : public GameSceneFixture {};

TEST_F(GlitchEffectSceneTest, TheGameCameraCarriesAQuietGlitchPassWithTheNoiseTexture) {
  UseStage(ParseStage(SMALL_STAGE));
  StartGame();
  // The effect has to sit on the same object as the camera component, so the object is looked up
  // by name and both are asked of it.
  Engine::SceneObject* cameraObject = Engine::World::Current().FindObject("Main Camera");
  ASSERT_NE(cameraObject, nullptr);
  ASSERT_NE(cameraObject->GetComponent<Engine::Camera>(), nullptr);
  const GlitchEffect* effect = cameraObject->GetComponent<GlitchEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->Enabled());
  // Nothing that moves or tears the picture while the player plays.
  EXPECT_EQ(effect->UVGlitchXScale, 0.0f);
  // Zero strengths and switched-off toggles are compared exactly, since any small remainder would
  // already disturb the picture.
  EXPECT_EQ(effect->UVGlitchYScale, 0.0f);
  EXPECT_EQ(effect->ScanPower, 0.0f);
  EXPECT_EQ(effect->Grain, 0.0f);
  EXPECT_FALSE(effect->UVPixelate);
  EXPECT_FALSE(effect->RGBNoise);
  EXPECT_FALSE(effect->GrayScale);
  // The vignette is the one setting given a range: above 0.8 and at most 1, so it can be tuned a
  // little without breaking this test.
  EXPECT_GT(effect->Vignette, 0.8f);
  EXPECT_LE(effect->Vignette, 1.0f);
  EXPECT_TRUE(effect->UseNoiseTexture);
  EXPECT_EQ(effect->NoiseTexture, Scenes::GlitchEffectSetup::NoiseTexture());
}

TEST_F(GlitchEffectSceneTest, TheNoiseTextureHoldsTheNoiseSpritesPixelsAndIsMadeOnce) {
  const Engine::TextureId id = Scenes::GlitchEffectSetup::NoiseTexture();
  // Ids from 0 up are valid here; a negative one would mean there is no texture to look at.
  ASSERT_GE(id, 0);
  // Asking again must give the same id; a new id would mean a new texture for every call.
  EXPECT_EQ(Scenes::GlitchEffectSetup::NoiseTexture(), id);
  const Engine::Sprite* sprite = Engine::SpriteLibrary::Find("fx_noise");
  ASSERT_NE(sprite, nullptr);
  const Engine::Texture* texture = Engine::Texture::Get(id);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->Size(), sprite->pixelSize);
  EXPECT_NE(id, sprite->texture) << "a texture of its own, so it can repeat";

  const Engine::PixelImage& atlas = Engine::Texture::Get(sprite->texture)->Image();
  // Turns the sprite's corner from a 0 to 1 fraction into an atlas pixel. Adding 0.5 before the
  // cast rounds to the nearest: a product of 255.9998 becomes 256, where the bare cast would give
  // 255 and shift the whole comparison by one pixel.
  const int left = static_cast<int>(sprite->uvMin.x * static_cast<float>(atlas.Width) + 0.5f);
  const int top = static_cast<int>(sprite->uvMin.y * static_cast<float>(atlas.Height) + 0.5f);
  int distinct = 0;
  const std::uint32_t first = texture->Image().Rgba(0, 0);
  for (int y = 0; y < sprite->pixelSize.y; ++y)
    for (int x = 0; x < sprite->pixelSize.x; ++x) {
      // ASSERT stops at the first differing pixel, so a shifted copy gives one message and not one
      // for every pixel.
      ASSERT_EQ(texture->Image().Rgba(x, y), atlas.Rgba(left + x, top + y)) << x << "," << y;
      // The comparison adds 1 for each pixel that differs from the top left one, so a block of a
      // single colour ends at 0.
      distinct += texture->Image().Rgba(x, y) != first;
    }
  EXPECT_GT(distinct, 0) << "noise, not a flat block";
}

// StartGame is not called here, so the world has no main camera. Build must answer with null and
// must not leave an effect on some other object.
TEST_F(GlitchEffectSceneTest, AWorldWithoutAMainCameraGetsNoEffect) {
  EXPECT_EQ(Scenes::GlitchEffectSetup::Build(Engine::World::Current()), nullptr);
  EXPECT_EQ(Engine::FindComponent<GlitchEffect>(), nullptr);
}

}  // namespace
}  // namespace StackstepTests
