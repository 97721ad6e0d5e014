#pragma once
#include "engine/render/Texture.h"

namespace Engine {
class World;
}
namespace Common::Effects {
class GlitchEffect;
}

namespace Scenes {

/// The glitch pass on the game screen's camera. It is set almost neutral (a soft vignette, the
/// noise texture ready); turning its fields up at run time shows the glitch from the next frame.
class GlitchEffectSetup {
 public:
  /// The camera object the effect goes on.
  static constexpr const char* CAMERA_NAME = "Main Camera";

  /// Adds the effect to the world's "Main Camera"; null (and nothing added) when there is none.
  static Common::Effects::GlitchEffect* Build(Engine::World& world);
  /// The art's `fx_noise` as a texture of its own, so it tiles (sprites share one atlas); made on
  /// first use. -1 when the sprite is missing.
  static Engine::TextureId NoiseTexture();
};

}  // namespace Scenes
