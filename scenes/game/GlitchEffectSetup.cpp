/*
 * Copies the noise sprite's pixels out of the shared atlas into a named texture and gives it to a
 * glitch effect added to the main camera. The camera must exist before Build runs; a missing
 * sprite only switches the noise off.
 */
#include "scenes/game/GlitchEffectSetup.h"

#include <cmath>

#include "common/effects/GlitchEffect.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"

namespace Scenes {

namespace {

constexpr const char* NOISE_SPRITE = "fx_noise";
constexpr const char* NOISE_TEXTURE = "glitch noise";
// Corners keep this much of their brightness: enough to frame the stage, too little to notice.
constexpr float VIGNETTE = 0.88f;

}  // namespace

Engine::TextureId GlitchEffectSetup::NoiseTexture() {
  // The texture's name serves as the cache key: once created, later calls find it here and skip
  // the copy.
  if (const Engine::TextureId existing = Engine::Texture::Find(NOISE_TEXTURE); existing >= 0)
    return existing;
  const Engine::Sprite* sprite = Engine::SpriteLibrary::Find(NOISE_SPRITE);
  if (!sprite) return -1;
  const Engine::Texture* atlas = Engine::Texture::Get(sprite->texture);
  if (!atlas || atlas->Image().Empty()) return -1;
  const Engine::PixelImage& source = atlas->Image();
  // Turns the atlas fraction back into a pixel column, for instance 0.25 of 1024 gives 256.
  // Rounding matters: truncating 255.99 would start one pixel early.
  const int left =
      static_cast<int>(std::lround(sprite->uvMin.x * static_cast<float>(source.Width)));
  const int top =
      static_cast<int>(std::lround(sprite->uvMin.y * static_cast<float>(source.Height)));
  Engine::PixelImage image(sprite->pixelSize.x, sprite->pixelSize.y);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const int sx = left + x;
      const int sy = top + y;
      // Pixels that would fall outside the atlas are skipped and keep the new image's initial
      // value.
      if (sx < 0 || sy < 0 || sx >= source.Width || sy >= source.Height) continue;
      image.SetRgba(x, y, source.Rgba(sx, sy));
    }
  return Engine::Texture::Create(NOISE_TEXTURE, std::move(image));
}

Common::Effects::GlitchEffect* GlitchEffectSetup::Build(Engine::World& world) {
  Engine::SceneObject* camera = world.FindObject(CAMERA_NAME);
  if (!camera) return nullptr;
  auto& effect = camera->AddComponent<Common::Effects::GlitchEffect>();
  effect.NoiseTexture = NoiseTexture();
  effect.UseNoiseTexture = effect.NoiseTexture >= 0;
  effect.Vignette = VIGNETTE;
  return &effect;
}

}  // namespace Scenes
