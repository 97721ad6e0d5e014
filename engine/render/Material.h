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
  /// A material of `shader` with no properties set; the shader must outlive it.
  explicit Material(const Shader& shader);

  /// A material of the shader named `shaderName`; null (and one logged error) when no such shader
  /// is registered. The caller owns it.
  static std::unique_ptr<Material> Create(std::string_view shaderName);

  /// The shader the renderer compiles and draws with.
  const Shader& GetShader() const { return *shader; }
  /// The registered name of its shader.
  const std::string& ShaderName() const;

  /// Sets the `vec4` uniform `name`.
  void SetColor(std::string_view name, Color value);
  /// Sets the `float` uniform `name`.
  void SetFloat(std::string_view name, float value);
  /// Binds `texture` to the `sampler2D` uniform `name`.
  void SetTexture(std::string_view name, TextureId texture);
  /// The xy of `<name>_ST`: how often the texture repeats across the quad.
  void SetTextureScale(std::string_view name, Vector2 scale);
  /// The zw of `<name>_ST`: how far the texture is shifted across the quad.
  void SetTextureOffset(std::string_view name, Vector2 offset);

  /// Unset properties read as white, 0, no texture (-1), scale (1, 1) and offset (0, 0).
  Color GetColor(std::string_view name) const;
  /// The float set as `name`, else 0.
  float GetFloat(std::string_view name) const;
  /// The texture bound to `name`, else -1.
  TextureId GetTexture(std::string_view name) const;
  /// The scale of texture `name`, else (1, 1).
  Vector2 GetTextureScale(std::string_view name) const;
  /// The offset of texture `name`, else (0, 0).
  Vector2 GetTextureOffset(std::string_view name) const;
  /// Whether anything was set as `name`, so a caller can tell an unset value from a default one.
  bool HasProperty(std::string_view name) const;

  /// Which of a property's values the shader receives.
  enum class PropertyKind { Color, Float, Texture };
  /// One named value as the renderer uploads it.
  struct Property {
    /// The uniform it sets.
    std::string Name;
    /// Which of the values below counts.
    PropertyKind Kind = PropertyKind::Float;
    /// The value of a Color property.
    Color ColorValue{};
    /// The value of a Float property.
    float FloatValue = 0.0f;
    /// The texture of a Texture property (-1: none).
    TextureId TextureValue = -1;
    /// A Texture property's repeat, uploaded in `<name>_ST`.
    Vector2 Scale{1, 1};
    /// A Texture property's shift, uploaded in `<name>_ST`.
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
