/*
 * Builds a material once, then refreshes it and draws the camera's picture through the one
 * PassMaterial picks.
 */
#include "common/effects/CustomImageEffectBase.h"

#include "engine/render/Graphics.h"

namespace Common::Effects {

void CustomImageEffectBase::OnCreated() {
  m_Material = Engine::Material::Create(ShaderName());
}

void CustomImageEffectBase::OnRenderImage(const Engine::RenderImage& source,
                                          const Engine::RenderImage& destination) {
  // This check lets a subclass use Material() in UpdateMaterial without testing it for null.
  if (m_Material) UpdateMaterial();
  Engine::Graphics::Blit(source, destination, PassMaterial());
}

Engine::Material* CustomImageEffectBase::PassMaterial() {
  return m_Material.get();
}

}  // namespace Common::Effects
