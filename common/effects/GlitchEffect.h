#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/effects/CustomImageEffectBase.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Common::Effects {

/// The glitch look over a camera's picture: colour tint, grey scale, horizontal and vertical
/// glitch bands (from hashed noise or from a noise texture), scan lines, pixelation, grain,
/// vignette and RGB channel noise. Every field is copied into the material on every rendered
/// frame, so a change at run time shows on the next frame. The defaults leave the picture as it
/// is. Rates are how many times a second the noise behind a feature picks new values.
class GlitchEffect : public CustomImageEffectBase {
 public:
  static constexpr std::string_view SHADER_NAME = "GlitchShader/GlitchEffect";
  /// The same picture as SHADER_NAME gives when the vignette is the only feature turned up, for a
  /// fraction of the work.
  static constexpr std::string_view VIGNETTE_SHADER_NAME = "GlitchShader/Vignette";
  /// The vignette alone as a factor, drawn over the picture instead of through a pass.
  static constexpr std::string_view VIGNETTE_SHADE_SHADER_NAME = "GlitchShader/VignetteShade";

  // Scene data.
  /// Multiplies the picture; its alpha is how strongly (0: no tint).
  Engine::Color color{1, 1, 1, 1};
  bool GrayScale = false;
  /// Sideways shift of horizontal bands, as a fraction of the image width.
  float UVGlitchXScale = 0.0f;
  float UVGlitchXRate = 30.0f;
  /// Up/down shift of vertical bands, as a fraction of the image height.
  float UVGlitchYScale = 0.0f;
  float UVGlitchYRate = 30.0f;
  /// Take the band noise from NoiseTexture instead of hashed noise.
  bool UseNoiseTexture = false;
  /// Not owned (the texture registry); -1: none.
  Engine::TextureId NoiseTexture = -1;
  /// Repeats of the noise texture over the image, and its offset in texture units.
  Engine::Vector2 tiling{1, 1};
  Engine::Vector2 offset{0, 0};
  /// Scan lines: how fast they roll (lines a second) and how dark they get (0 to 1).
  float ScanSpeed = 0.0f;
  float ScanPower = 0.0f;
  bool UVPixelate = false;
  /// Blocks across the image width while pixelating.
  float PixelateLevel = 1000.0f;
  float PixelateRate = 100.0f;
  /// Monochrome grain strength (0 to 1).
  float Grain = 0.0f;
  /// Brightness left in the corners (1: no vignette, 0: black corners).
  float Vignette = 1.0f;
  /// Splits the red and blue channels apart by the scales below (fractions of the image).
  bool RGBNoise = false;
  float RGBNoiseXScale = 0.0f;
  float RGBNoiseXRate = 1.0f;
  float RGBNoiseYScale = 0.0f;
  float RGBNoiseYRate = 1.0f;
  /// Grain of its own in each channel while RGBNoise is on (0 to 1).
  float RGBGrain = 0.0f;

  std::string_view ShaderName() const override { return SHADER_NAME; }

  /// False while every feature is at its neutral value, and always with reduced motion: the
  /// renderer then skips the pass.
  bool ChangesPicture() const override;
  /// True while a feature driven by time (bands, rolling scan lines, pixelation, grain, RGB noise)
  /// is turned up; tint, grey scale, still scan lines and vignette hold still.
  bool IsAnimated() const override;
  /// True while the vignette is the only feature turned up.
  bool KeepsPixelsInPlace() const override { return OnlyVignette(); }
  /// True while the vignette is the only feature turned up and its shade shader exists.
  bool DrawsAsShade() const override;
  void OnRenderShade(const Engine::RenderImage& destination) override;
  std::uint64_t SettingsDigest() const override;

 protected:
  /// Writes "pass glitch on" / "pass glitch off" to the trace when the pass starts or stops
  /// being drawn.
  void Update(float deltaTime) override;
  void UpdateMaterial() override;
  /// The vignette-only material while the vignette is the only feature turned up.
  Engine::Material* PassMaterial() override;

 private:
  bool OnlyVignette() const;
  std::unique_ptr<Engine::Material> vignetteMaterial;
  std::unique_ptr<Engine::Material> shadeMaterial;
  bool tracedShown = false;
};

}  // namespace Common::Effects
