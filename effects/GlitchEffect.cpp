/*
 * Hands the effect's fields to its shader as named properties. The base class calls UpdateMaterial
 * right before it draws, so the values set here are the ones that the same frame is drawn with.
 */
#include "effects/GlitchEffect.h"

namespace Common::Effects {

namespace {

// Switches are passed as floats: 1 for on, 0 for off.
float Flag(bool value) {
  return value ? 1.0f : 0.0f;
}

}  // namespace

void GlitchEffect::UpdateMaterial() {
  // Not checked for null here: the base's OnRenderImage makes this call only when the material
  // exists.
  Engine::Material& material = *Material();
  material.SetColor("_Color", color);
  material.SetFloat("_GrayScale", Flag(GrayScale));
  material.SetFloat("_GlitchXScale", UVGlitchXScale);
  material.SetFloat("_GlitchXNoiseRate", UVGlitchXRate);
  material.SetFloat("_GlitchYScale", UVGlitchYScale);
  material.SetFloat("_GlitchYNoiseRate", UVGlitchYRate);
  material.SetFloat("_UseNoiseTex", Flag(UseNoiseTexture));
  material.SetTexture("_NoiseTex", NoiseTexture);
  material.SetTextureScale("_NoiseTex", tiling);
  material.SetTextureOffset("_NoiseTex", offset);
  material.SetFloat("_ScanSpeed", ScanSpeed);
  material.SetFloat("_ScanPower", ScanPower);
  material.SetFloat("_UVPixelate", Flag(UVPixelate));
  material.SetFloat("_PixelateLevel", PixelateLevel);
  material.SetFloat("_PixelateRate", PixelateRate);
  material.SetFloat("_GrainStrength", Grain);
  material.SetFloat("_Vignette", Vignette);
  material.SetFloat("_UseRGBNoise", Flag(RGBNoise));
  material.SetFloat("_RGBNoiseScaleX", RGBNoiseXScale);
  material.SetFloat("_RGBNoiseRateX", RGBNoiseXRate);
  material.SetFloat("_RGBNoiseScaleY", RGBNoiseYScale);
  material.SetFloat("_RGBNoiseRateY", RGBNoiseYRate);
  material.SetFloat("_RGBGrain", RGBGrain);
}

}  // namespace Common::Effects
