/*
 * Keeps a material's property values in one list searched by name, beside a borrowed pointer to
 * its shader. The setters go through Slot, which finds or adds the entry and stamps its kind. The
 * value getters go through Lookup and check that kind, giving a default when it differs. A
 * property therefore has one kind at a time, the one set last.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace Engine {

Material::Material(const Shader& shader) : shader(&shader) {}

// The material borrows the library's shader object, so it must not use its shader after
// ShaderLibrary::Reset.
std::unique_ptr<Material> Material::Create(std::string_view shaderName) {
  const Shader* shader = ShaderLibrary::Find(shaderName);
  if (!shader) {
    Log::Error("no shader named \"" + std::string(shaderName) + "\"");
    return nullptr;
  }
  return std::make_unique<Material>(*shader);
}

const std::string& Material::ShaderName() const {
  return shader->Name;
}

// Finds the entry or appends one with default values. The reference points into the vector, and a
// later append can invalidate it, so the setters write through it at once.
Material::Property& Material::Slot(std::string_view name, PropertyKind kind) {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [name](const Property& p) { return p.Name == name; });
  if (it == properties.end()) {
    properties.push_back(Property{std::string(name), kind});
    return properties.back();
  }
  // Only the kind changes here. After SetFloat("x", 2) and then SetColor on "x", GetFloat("x")
  // gives 0 although FloatValue still holds 2.
  it->Kind = kind;
  return *it;
}

const Material::Property* Material::Lookup(std::string_view name) const {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [name](const Property& p) { return p.Name == name; });
  return it == properties.end() ? nullptr : &*it;
}

void Material::SetColor(std::string_view name, Color value) {
  Slot(name, PropertyKind::Color).ColorValue = value;
}

void Material::SetFloat(std::string_view name, float value) {
  Slot(name, PropertyKind::Float).FloatValue = value;
}

void Material::SetTexture(std::string_view name, TextureId texture) {
  Slot(name, PropertyKind::Texture).TextureValue = texture;
}

// Scale and offset belong to a texture property; setting them first creates it without a texture.
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
  Slot(name, PropertyKind::Texture).Scale = scale;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  Slot(name, PropertyKind::Texture).Offset = offset;
}

Color Material::GetColor(std::string_view name) const {
  const Property* p = Lookup(name);
  return p && p->Kind == PropertyKind::Color ? p->ColorValue : Color::White();
}

float Material::GetFloat(std::string_view name) const {
  const Property* p = Lookup(name);
  return p && p->Kind == PropertyKind::Float ? p->FloatValue : 0.0f;
}

TextureId Material::GetTexture(std::string_view name) const {
  const Property* p = Lookup(name);
  // The fallback cannot be 0, because that is the id of the white texture.
  return p && p->Kind == PropertyKind::Texture ? p->TextureValue : -1;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const Property* p = Lookup(name);
  return p && p->Kind == PropertyKind::Texture ? p->Scale : Vector2{1, 1};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Property* p = Lookup(name);
  return p && p->Kind == PropertyKind::Texture ? p->Offset : Vector2{0, 0};
}

bool Material::HasProperty(std::string_view name) const {
  return Lookup(name) != nullptr;
}

}  // namespace Engine
