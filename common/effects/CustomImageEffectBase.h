#pragma once
#include <memory>
#include <string_view>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

namespace Common::Effects {

/// A full-screen pass that a camera's object carries: the subclass names its shader, the base
/// builds one material from it when the component is created and, every time the camera has
/// rendered, lets the subclass copy its parameters into the material before drawing the picture
/// through it.
class CustomImageEffectBase : public Engine::ImageEffect {
 public:
  /// The registered name of the shader this effect draws with.
  virtual std::string_view ShaderName() const = 0;

  /// Once per rendered frame (never headless): parameters into the material, then the picture
  /// drawn through it. Without a material (its shader is missing) the picture is copied as it is.
  void OnRenderImage(const Engine::RenderImage& source,
                     const Engine::RenderImage& destination) override;

 protected:
  /// Builds the material from ShaderName(); a missing shader logs one error and leaves it null.
  void OnCreated() override;
  /// Copies the effect's parameters into Material(); only called while a material exists.
  virtual void UpdateMaterial() = 0;

  /// The material the picture is drawn through this frame, right after UpdateMaterial: Material()
  /// unless the subclass has a cheaper one that gives the same picture for its current settings.
  virtual Engine::Material* PassMaterial();

  /// The effect's own material (owned here; null when its shader was not found).
  Engine::Material* Material() const { return m_Material.get(); }

 private:
  std::unique_ptr<Engine::Material> m_Material;
};

}  // namespace Common::Effects
