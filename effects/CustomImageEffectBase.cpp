/*
 * Creates the material once, then refreshes its parameters before each blit; a null material still
 * reaches Blit, so the picture is drawn anyway.
 */
#include "effects/CustomImageEffectBase.h"

#include "engine/render/Graphics.h"

namespace Common::Effects {

void CustomImageEffectBase::OnCreated() {
  m_Material = Engine::Material::Create(ShaderName());
}

void CustomImageEffectBase::OnRenderImage(const Engine::RenderImage& source,
                                          const Engine::RenderImage& destination) {
  if (m_Material) UpdateMaterial();
  Engine::Graphics::Blit(source, destination, m_Material.get());
}

}  // namespace Common::Effects
