#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Shader;

/// A shader plus the values of its properties, set by name. Each property becomes the uniform of
/// the same name: a colour a `vec4`, a float a `float`, a texture a `sampler2D` with its scale and
/// offset in the `vec4 <name>_ST` (xy scale, zw offset). Properties the shader does not declare
/// are kept and ignored. The renderer also sets `_MainTex` (the image drawn), `_MainTex_TexelSize`
/// (1/w, 1/h, w, h) and `_Time` (seconds since start-up).
class Material {
 public:
  explicit Material(const Shader& shader);

  /// A material of the shader named `shaderName`; null (and one logged error) when no such shader
  /// is registered. The caller owns it.
  static std::unique_ptr<Material> Create(std::string_view shaderName);

  const Shader& GetShader() const { return *shader; }
  const std::string& ShaderName() const;

  void SetColor(std::string_view name, Color value);
  void SetFloat(std::string_view name, float value);
  void SetTexture(std::string_view name, TextureId texture);
  void SetTextureScale(std::string_view name, Vector2 scale);
  void SetTextureOffset(std::string_view name, Vector2 offset);

  /// Unset properties read as white, 0, no texture (-1), scale (1, 1) and offset (0, 0).
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  TextureId GetTexture(std::string_view name) const;
  Vector2 GetTextureScale(std::string_view name) const;
  Vector2 GetTextureOffset(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  enum class PropertyKind { Color, Float, Texture };
  struct Property {
    std::string Name;
    PropertyKind Kind = PropertyKind::Float;
    Color ColorValue{};
    float FloatValue = 0.0f;
    TextureId TextureValue = -1;
    Vector2 Scale{1, 1};
    Vector2 Offset{0, 0};
  };
  /// Every property set so far, in the order first set.
  const std::vector<Property>& Properties() const { return properties; }

 private:
  Property& Slot(std::string_view name, PropertyKind kind);
  const Property* Lookup(std::string_view name) const;

  const Shader* shader;
  std::vector<Property> properties;
};

}  // namespace Engine
