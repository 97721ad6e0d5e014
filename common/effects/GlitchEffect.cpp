/*
 * Feeds the glitch settings to a shader and tells the renderer how little work the current
 * settings need. The tests build on each other: IsAnimated finds features driven by time,
 * OnlyVignette adds the still ones, and ChangesPicture, DrawsAsShade and PassMaterial choose from
 * that between no pass, a shade over the picture, a vignette pass and the full shader. A new
 * feature has to enter these tests, UpdateMaterial and SettingsDigest together.
 */
#include "common/effects/GlitchEffect.h"

#include "common/access/AccessSettings.h"
#include "engine/core/Trace.h"

#include "engine/core/Digest.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace Common::Effects {

namespace {

float Flag(bool value) {
  return value ? 1.0f : 0.0f;
}

}  // namespace

void GlitchEffect::UpdateMaterial() {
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

bool GlitchEffect::IsAnimated() const {
  // The switch alone does not count: with all three strengths at 0 there is no noise to show,
  // whatever the rates are.
  const bool rgbNoise =
      RGBNoise && (RGBNoiseXScale != 0.0f || RGBNoiseYScale != 0.0f || RGBGrain != 0.0f);
  // Scan lines move only with both values set: a power of 0.5 at speed 0 darkens the picture but
  // holds still.
  return UVGlitchXScale != 0.0f || UVGlitchYScale != 0.0f ||
         (ScanPower != 0.0f && ScanSpeed != 0.0f) || UVPixelate || Grain != 0.0f || rgbNoise;
}

// Whether everything but the vignette leaves the picture as it is.
bool GlitchEffect::OnlyVignette() const {
  // White at any alpha, or any colour at alpha 0, leaves the picture untinted.
  const bool tint = color.a != 0.0f && (color.r != 1.0f || color.g != 1.0f || color.b != 1.0f);
  return !IsAnimated() && !tint && !GrayScale && ScanPower == 0.0f;
}

bool GlitchEffect::ChangesPicture() const {
  // Reduced motion leaves the picture alone: no bands, no grain, no pass at all.
  if (Access::AccessSettings::ReducedMotion()) return false;
  // OnlyVignette is also true when nothing at all is turned up, so the vignette needs its own test
  // here.
  return !OnlyVignette() || Vignette != 1.0f;
}

void GlitchEffect::Update(float) {
  const bool shown = Enabled() && ChangesPicture();
  // Only a change is traced; as the flag starts false, an effect that is off from the start writes
  // nothing.
  if (shown == tracedShown) return;
  tracedShown = shown;
  Engine::Trace::Line("pass", shown ? "glitch on" : "glitch off");
}

std::uint64_t GlitchEffect::SettingsDigest() const {
  // Covers the same fields that UpdateMaterial copies; one left out could change without changing
  // the digest.
  Engine::Digest digest;
  digest.Add(color).Add(GrayScale).Add(UVGlitchXScale).Add(UVGlitchXRate).Add(UVGlitchYScale);
  digest.Add(UVGlitchYRate).Add(UseNoiseTexture).Add(NoiseTexture).Add(tiling).Add(offset);
  digest.Add(ScanSpeed).Add(ScanPower).Add(UVPixelate).Add(PixelateLevel).Add(PixelateRate);
  digest.Add(Grain).Add(Vignette).Add(RGBNoise).Add(RGBNoiseXScale).Add(RGBNoiseXRate);
  digest.Add(RGBNoiseYScale).Add(RGBNoiseYRate).Add(RGBGrain);
  return digest.Value();
}

bool GlitchEffect::DrawsAsShade() const {
  return OnlyVignette() && Engine::ShaderLibrary::Find(VIGNETTE_SHADE_SHADER_NAME);
}

void GlitchEffect::OnRenderShade(const Engine::RenderImage& destination) {
  if (!shadeMaterial) shadeMaterial = Engine::Material::Create(VIGNETTE_SHADE_SHADER_NAME);
  // Without its shader nothing is drawn and the destination stays as it was.
  if (!shadeMaterial) return;
  shadeMaterial->SetFloat("_Vignette", Vignette);
  Engine::Graphics::Shade(destination, shadeMaterial.get());
}

Engine::Material* GlitchEffect::PassMaterial() {
  // The full material is a valid answer in each fallback, since OnRenderImage has just run
  // UpdateMaterial on it.
  if (!Material() || !OnlyVignette() || Vignette == 1.0f) return Material();
  // Made on first use, and only where its shader exists: the full shader draws the same picture.
  if (!vignetteMaterial && Engine::ShaderLibrary::Find(VIGNETTE_SHADER_NAME))
    vignetteMaterial = Engine::Material::Create(VIGNETTE_SHADER_NAME);
  if (!vignetteMaterial) return Material();
  // UpdateMaterial writes only to the full material, so this one needs its value set here on each
  // pass.
  vignetteMaterial->SetFloat("_Vignette", Vignette);
  return vignetteMaterial.get();
}

}  // namespace Common::Effects
