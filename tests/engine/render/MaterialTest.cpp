/*
 * Checks how materials store named properties and how shaders are found by name in the shared
 * library. A material can be made from a shader directly or through Create, which looks the name
 * up and gives null if it is not registered.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Material;
using Engine::ShaderLibrary;

TEST(Material, PropertiesAreSetAndReadByName) {
  ShaderLibrary::Register({"Test/Props", "void main(){}", "void main(){}", "", ""});
  auto m = Material::Create("Test/Props");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->ShaderName(), "Test/Props");
  m->SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.4f});
  m->SetFloat("_GrayScale", 1.0f);
  m->SetTexture("_NoiseTex", 5);
  m->SetTextureScale("_NoiseTex", {2, 3});
  m->SetTextureOffset("_NoiseTex", {0.5f, 0.25f});
  // Setting a name again replaces its value in place, so the property keeps its position in the
  // list.
  m->SetFloat("_GrayScale", 0.0f);
  EXPECT_EQ(m->GetColor("_Color"), (Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(m->GetFloat("_GrayScale"), 0.0f);
  EXPECT_EQ(m->GetTexture("_NoiseTex"), 5);
  EXPECT_EQ(m->GetTextureScale("_NoiseTex"), (Engine::Vector2{2, 3}));
  EXPECT_EQ(m->GetTextureOffset("_NoiseTex"), (Engine::Vector2{0.5f, 0.25f}));
  // Scale and offset belong to the entry of their texture and do not add entries of their own.
  ASSERT_EQ(m->Properties().size(), 3u);  // one entry per name, in the order first set
  EXPECT_EQ(m->Properties()[1].Name, "_GrayScale");
}

TEST(Material, UnsetPropertiesReadAsNeutralValues) {
  const Engine::Shader shader{"Test/Empty", "", "", "", ""};
  const Material m(shader);
  // White and a scale of 1 leave a result unchanged when multiplied in, and -1 stands for no
  // texture.
  EXPECT_EQ(m.GetColor("_Color"), Engine::Color::White());
  EXPECT_EQ(m.GetFloat("_X"), 0.0f);
  EXPECT_EQ(m.GetTexture("_T"), -1);
  EXPECT_EQ(m.GetTextureScale("_T"), (Engine::Vector2{1, 1}));
  // Reading a property that was not set does not create it.
  EXPECT_FALSE(m.HasProperty("_Color"));
}

TEST(Material, UnknownShaderGivesNoMaterialAndOneError) {
  std::vector<std::string> errors;
  Engine::Log::SetQuiet(true);
  Engine::Log::SetErrorSink([&errors](const std::string& e) { errors.push_back(e); });
  EXPECT_EQ(Material::Create("No/Such"), nullptr);
  // The sink refers to a local list, so it is removed before the assertion below, which could
  // leave the function early.
  Engine::Log::SetErrorSink(nullptr);
  Engine::Log::SetQuiet(false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("No/Such"), std::string::npos);
}

TEST(ShaderLibrary, LoadsTheShippedShadersByName) {
  // The path is relative, so the test has to run from the directory that holds assets.
  const auto error = ShaderLibrary::LoadDirectory("assets/shaders");
  ASSERT_FALSE(error) << error->Message();
  const Engine::Shader* sprite = ShaderLibrary::Find(ShaderLibrary::DEFAULT_SHADER);
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite->FragmentSource.find("_MainTex"), std::string::npos);
  // The renderer adds the #version line; the sources must not bring their own.
  EXPECT_EQ(sprite->VertexSource.find("#version"), std::string::npos);
  EXPECT_NE(ShaderLibrary::Find("Hidden/Blit"), nullptr);
}

}  // namespace
