// The glitch pass: every parameter reaches its material on every rendered frame, the picture is
// drawn through that material, and the shader the material names declares every parameter.
#include "common/effects/GlitchEffect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Common::Effects::GlitchEffect;
using Engine::Material;
using Kind = Material::PropertyKind;

// The shaders come from the source tree named at build time, so the tests read the files the game
// ships with whatever directory they are started from.
const std::filesystem::path SHADER_DIR =
    std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets/shaders";

// One material property as the effect should leave it after a frame.
struct Expected {
  const char* name;
  // Selects which of the members below count: ExpectProperties compares the value that belongs to
  // this kind and ignores the rest, which may keep their defaults.
  Kind kind;
  float value = 0.0f;  // floats
  Engine::Color color{};
  Engine::TextureId texture = -1;
  Engine::Vector2 scale{1, 1};
  Engine::Vector2 offset{0, 0};
};

// Shortens the float rows of the expected tables; colour and texture rows are written out in full,
// because they fill the later members.
Expected F(const char* name, float value) {
  return {name, Kind::Float, value};
}

// Stands in for the renderer: what each Blit was given, and the material's glitch scale then.
class RecordingBackend : public Engine::Graphics::Backend {
 public:
  // The material is held by pointer, so reading it after a later frame shows that later frame's
  // values. What has to be known as of the draw itself must be copied into the record.
  struct Call {
    Engine::TextureId source;
    Engine::TextureId destination;
    const Material* material;
    // Copied during the Blit, which lets a test tell the value drawn with from the value set
    // afterwards. It is -1 when there was no material.
    float glitchXScaleAtDraw;
  };
  void Blit(const Engine::RenderImage& source, const Engine::RenderImage& destination,
            const Material* material) override {
    calls.push_back({source.texture, destination.texture, material,
                     material ? material->GetFloat("_GlitchXScale") : -1.0f});
  }
  // A Shade has no source picture, so -2 is recorded in its place. A test expecting texture 7 as
  // the source therefore fails if the effect shades instead of blitting.
  void Shade(const Engine::RenderImage& destination, const Material* material) override {
    calls.push_back({-2, destination.texture, material, -1.0f});
  }
  std::vector<Call> calls;
};

// Gives each test one camera object carrying a fresh effect, with the shaders loaded. The backend
// is not installed here: a test either sets it itself or goes through TheMaterial, which sets and
// removes it.
class GlitchEffectTest : public ServiceFixture {
 protected:
  GlitchEffectTest() {
    // Loading has to come before the effect is added, because an effect created while the library
    // is empty ends up drawing without a material, as the orphan test shows.
    const auto error = Engine::ShaderLibrary::LoadDirectory(SHADER_DIR);
    // EXPECT rather than ASSERT, since a fatal gtest assertion returns from the function and
    // cannot be used in a constructor.
    EXPECT_FALSE(error.has_value()) << (error ? error->Message() : "");
    camera = &Engine::CreateObject("Main Camera");
    camera->AddComponent<Engine::Camera>();
    effect = &camera->AddComponent<GlitchEffect>();
    Step();
  }
  // Graphics is handed the address of a member of this fixture. The destructor body runs before
  // members are destroyed, so detaching here keeps that address from outliving the backend, also
  // for tests that leave it installed.
  ~GlitchEffectTest() override { Engine::Graphics::SetBackend(nullptr); }

  // One rendered frame as the renderer runs it: every image effect of the camera's object.
  void RenderFrame() {
    // Texture 7 and destination -1 are the ids the tests look for in the recorded calls. The
    // backend must already be installed for those calls to be recorded.
    for (Engine::ImageEffect* e : camera->GetComponents<Engine::ImageEffect>())
      e->OnRenderImage({7, {90, 160}}, {-1, {90, 160}});
  }

  // Gets the material by rendering one frame and looking at what the Blit received. This has side
  // effects: the current fields are copied into the material, earlier recorded calls are dropped,
  // and no backend is installed afterwards.
  const Material& TheMaterial() {
    const Material* found = nullptr;
    backend.calls.clear();
    Engine::Graphics::SetBackend(&backend);
    effect->OnRenderImage({7, {90, 160}}, {-1, {90, 160}});
    if (!backend.calls.empty()) found = backend.calls.back().material;
    Engine::Graphics::SetBackend(nullptr);
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // Compares position by position, so the order of the properties is part of what is checked, not
  // just their names and values.
  static void ExpectProperties(const Material& material, const std::vector<Expected>& expected) {
    const auto& actual = material.Properties();
    // Fatal on purpose: the loop indexes the actual list by the expected list's length and would
    // run past its end if the effect had sent fewer properties.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Expected& e = expected[i];
      const Material::Property& p = actual[i];
      SCOPED_TRACE(e.name);
      EXPECT_EQ(p.Name, e.name) << "property " << i << " out of order";
      EXPECT_EQ(p.Kind, e.kind);
      switch (e.kind) {
        case Kind::Float:
          EXPECT_FLOAT_EQ(p.FloatValue, e.value);
          break;
        case Kind::Color:
          EXPECT_FLOAT_EQ(p.ColorValue.r, e.color.r);
          EXPECT_FLOAT_EQ(p.ColorValue.g, e.color.g);
          EXPECT_FLOAT_EQ(p.ColorValue.b, e.color.b);
          EXPECT_FLOAT_EQ(p.ColorValue.a, e.color.a);
          break;
        case Kind::Texture:
          EXPECT_EQ(p.TextureValue, e.texture);
          EXPECT_FLOAT_EQ(p.Scale.x, e.scale.x);
          EXPECT_FLOAT_EQ(p.Scale.y, e.scale.y);
          EXPECT_FLOAT_EQ(p.Offset.x, e.offset.x);
          EXPECT_FLOAT_EQ(p.Offset.y, e.offset.y);
          break;
      }
    }
  }

  Engine::SceneObject* camera = nullptr;
  GlitchEffect* effect = nullptr;
  // A member rather than a local, so the recorded calls can still be read once SetBackend(nullptr)
  // has detached it.
  RecordingBackend backend;
};

TEST_F(GlitchEffectTest, ItsMaterialIsMadeFromTheGlitchShaderWhenItIsCreated) {
  EXPECT_EQ(effect->ShaderName(), "GlitchShader/GlitchEffect");
  EXPECT_EQ(TheMaterial().ShaderName(), "GlitchShader/GlitchEffect");
}

TEST_F(GlitchEffectTest, AFreshEffectSendsItsDefaultsInTheOrderOfItsParameters) {
  // Toggles travel as floats, 0 for off. The idle values are not all zero: the tint is white, the
  // vignette is 1 and the noise rates are 30 or 1, yet the "defaults" case further down expects
  // these settings to leave the picture unchanged.
  ExpectProperties(TheMaterial(), {{"_Color", Kind::Color, 0, {1, 1, 1, 1}},
                                   F("_GrayScale", 0),
                                   F("_GlitchXScale", 0),
                                   F("_GlitchXNoiseRate", 30),
                                   F("_GlitchYScale", 0),
                                   F("_GlitchYNoiseRate", 30),
                                   F("_UseNoiseTex", 0),
                                   {"_NoiseTex", Kind::Texture, 0, {}, -1, {1, 1}, {0, 0}},
                                   F("_ScanSpeed", 0),
                                   F("_ScanPower", 0),
                                   F("_UVPixelate", 0),
                                   F("_PixelateLevel", 1000),
                                   F("_PixelateRate", 100),
                                   F("_GrainStrength", 0),
                                   F("_Vignette", 1),
                                   F("_UseRGBNoise", 0),
                                   F("_RGBNoiseScaleX", 0),
                                   F("_RGBNoiseRateX", 1),
                                   F("_RGBNoiseScaleY", 0),
                                   F("_RGBNoiseRateY", 1),
                                   F("_RGBGrain", 0)});
}

TEST_F(GlitchEffectTest, EveryFieldReachesItsOwnPropertyUnscaledAndTogglesBecomeOne) {
  // Distinct values everywhere, so a field copied into a neighbour's property shows.
  effect->color = {0.1f, 0.2f, 0.3f, 0.4f};
  effect->GrayScale = true;
  effect->UVGlitchXScale = 1.5f;
  effect->UVGlitchXRate = 2.5f;
  effect->UVGlitchYScale = 3.5f;
  effect->UVGlitchYRate = 4.5f;
  effect->UseNoiseTexture = true;
  effect->NoiseTexture = 12;
  // Tiling and offset have no property of their own; they are expected as the Scale and Offset of
  // _NoiseTex, beside texture 12.
  effect->tiling = {5.5f, 6.5f};
  effect->offset = {-7.5f, 8.5f};
  effect->ScanSpeed = 9.5f;
  effect->ScanPower = 10.5f;
  effect->UVPixelate = true;
  effect->PixelateLevel = 11.5f;
  effect->PixelateRate = 12.5f;
  effect->Grain = 13.5f;
  // A negative value shows that the field is passed on as it is, without being clamped to a range.
  effect->Vignette = -14.5f;
  effect->RGBNoise = true;
  effect->RGBNoiseXScale = 15.5f;
  effect->RGBNoiseXRate = 16.5f;
  effect->RGBNoiseYScale = 17.5f;
  effect->RGBNoiseYRate = 18.5f;
  effect->RGBGrain = 19.5f;
  ExpectProperties(TheMaterial(),
                   {{"_Color", Kind::Color, 0, {0.1f, 0.2f, 0.3f, 0.4f}},
                    F("_GrayScale", 1),
                    F("_GlitchXScale", 1.5f),
                    F("_GlitchXNoiseRate", 2.5f),
                    F("_GlitchYScale", 3.5f),
                    F("_GlitchYNoiseRate", 4.5f),
                    F("_UseNoiseTex", 1),
                    {"_NoiseTex", Kind::Texture, 0, {}, 12, {5.5f, 6.5f}, {-7.5f, 8.5f}},
                    F("_ScanSpeed", 9.5f),
                    F("_ScanPower", 10.5f),
                    F("_UVPixelate", 1),
                    F("_PixelateLevel", 11.5f),
                    F("_PixelateRate", 12.5f),
                    F("_GrainStrength", 13.5f),
                    F("_Vignette", -14.5f),
                    F("_UseRGBNoise", 1),
                    F("_RGBNoiseScaleX", 15.5f),
                    F("_RGBNoiseRateX", 16.5f),
                    F("_RGBNoiseScaleY", 17.5f),
                    F("_RGBNoiseRateY", 18.5f),
                    F("_RGBGrain", 19.5f)});
}

TEST_F(GlitchEffectTest, AChangeOfAFieldShowsInTheNextFrameAndTogglesGoBackToZero) {
  effect->GrayScale = true;
  effect->UseNoiseTexture = true;
  effect->UVPixelate = true;
  effect->RGBNoise = true;
  effect->ScanPower = 0.3f;
  // This reference is to the effect's own material, not a copy, so it can be read again after the
  // fields change and compared by address with the next frame's.
  const Material& material = TheMaterial();
  // Makes sure a toggle really was on, since the zeros expected below would otherwise prove
  // nothing.
  ASSERT_FLOAT_EQ(material.GetFloat("_UseRGBNoise"), 1.0f);

  effect->GrayScale = false;
  effect->UseNoiseTexture = false;
  effect->UVPixelate = false;
  effect->RGBNoise = false;
  effect->ScanPower = 0.7f;
  EXPECT_FLOAT_EQ(material.GetFloat("_ScanPower"), 0.3f) << "copied only when a frame renders";
  const Material& next = TheMaterial();
  EXPECT_EQ(&next, &material) << "one material for the component's life";
  for (const char* toggle : {"_GrayScale", "_UseNoiseTex", "_UVPixelate", "_UseRGBNoise"})
    EXPECT_FLOAT_EQ(next.GetFloat(toggle), 0.0f) << toggle;
  EXPECT_FLOAT_EQ(next.GetFloat("_ScanPower"), 0.7f);
  // Still the 21 properties of the first frame: rendering again overwrites them in place and does
  // not append.
  EXPECT_EQ(next.Properties().size(), 21u);
}

TEST_F(GlitchEffectTest, EachRenderedFrameUpdatesTheMaterialThenDrawsThePictureThroughIt) {
  Engine::Graphics::SetBackend(&backend);
  effect->UVGlitchXScale = 0.25f;
  RenderFrame();
  effect->UVGlitchXScale = 0.5f;
  RenderFrame();
  ASSERT_EQ(backend.calls.size(), 2u);
  for (const auto& call : backend.calls) {
    EXPECT_EQ(call.source, 7);
    EXPECT_EQ(call.destination, -1);
    EXPECT_EQ(call.material, backend.calls.front().material);
  }
  // The order matters here: if the effect drew before copying its fields, the second call would
  // have recorded the first frame's 0.25 instead of 0.5.
  EXPECT_FLOAT_EQ(backend.calls[0].glitchXScaleAtDraw, 0.25f);
  EXPECT_FLOAT_EQ(backend.calls[1].glitchXScaleAtDraw, 0.5f);
}

TEST_F(GlitchEffectTest, WithoutItsShaderTheEffectLogsOnceAndPassesThePictureThrough) {
  // Emptying the library affects effects created from now on, so a second effect is added; the
  // fixture's own was set up while the shader was there.
  Engine::ShaderLibrary::Reset();
  auto& orphan = Engine::CreateObject("Other Camera").AddComponent<GlitchEffect>();
  Step();
  // Counted before the orphan draws anything, so the one error comes from its creation or first
  // step and not from a rendered frame.
  EXPECT_EQ(TraceArgs("error").size(), 1u);
  Engine::Graphics::SetBackend(&backend);
  orphan.OnRenderImage({7, {90, 160}}, {-1, {90, 160}});
  ASSERT_EQ(backend.calls.size(), 1u);
  EXPECT_EQ(backend.calls[0].material, nullptr);
  EXPECT_EQ(backend.calls[0].source, 7);
  // The library is shared through static calls, so the test puts back the shaders it removed.
  const auto error = Engine::ShaderLibrary::LoadDirectory(SHADER_DIR);
  EXPECT_FALSE(error.has_value());
}

// What the renderer is told before a frame, and which material the picture goes through: an idle
// effect is skipped, the vignette alone takes the cheap shader, anything else the full one.
TEST_F(GlitchEffectTest, TheEffectSaysWhetherItChangesOrAnimatesThePictureAndPicksItsShader) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // one changes a fresh effect away from its defaults.
    void (*turnUp)(GlitchEffect&);
    bool changes;
    bool animated;
    std::string_view shader;
  };
  const std::string_view full = GlitchEffect::SHADER_NAME;
  const std::string_view vignette = GlitchEffect::VIGNETTE_SHADER_NAME;
  const Case cases[] = {
      {"defaults", [](GlitchEffect&) {}, false, false, full},
      {"vignette", [](GlitchEffect& e) { e.Vignette = 0.88f; }, true, false, vignette},
      {"bands", [](GlitchEffect& e) { e.UVGlitchXScale = 0.2f; }, true, true, full},
      {"vertical bands", [](GlitchEffect& e) { e.UVGlitchYScale = 0.1f; }, true, true, full},
      {"vignette and bands",
       [](GlitchEffect& e) {
         // The same vignette alone would take the cheap shader; adding bands forces the full one,
         // which has to handle both.
         e.Vignette = 0.5f;
         e.UVGlitchXScale = 0.2f;
       },
       true, true, full},
      {"grey", [](GlitchEffect& e) { e.GrayScale = true; }, true, false, full},
      {"tint",
       [](GlitchEffect& e) {
         e.color = {1.0f, 0.5f, 0.5f, 1.0f};
       },
       true, false, full},
      {"clear tint",
       [](GlitchEffect& e) {
         // Same colour as the case above but with alpha 0, which counts as no change: alpha
         // decides whether the tint is applied at all.
         e.color = {1.0f, 0.5f, 0.5f, 0.0f};
       },
       false, false, full},
      {"still scan lines", [](GlitchEffect& e) { e.ScanPower = 0.3f; }, true, false, full},
      {"rolling scan lines",
       [](GlitchEffect& e) {
         // Power alone gives lines that stand still, so the picture changes without being
         // animated; the speed is what makes it animated.
         e.ScanPower = 0.3f;
         e.ScanSpeed = 2.0f;
       },
       true, true, full},
      {"grain", [](GlitchEffect& e) { e.Grain = 0.1f; }, true, true, full},
      {"pixelate", [](GlitchEffect& e) { e.UVPixelate = true; }, true, true, full},
      {"rgb noise",
       [](GlitchEffect& e) {
         // The toggle needs a scale with it: the last case switches the noise on with its scales
         // at zero and counts as idle.
         e.RGBNoise = true;
         e.RGBNoiseXScale = 0.01f;
       },
       true, true, full},
      {"rgb noise at nothing", [](GlitchEffect& e) { e.RGBNoise = true; }, false, false, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for every case, so settings from one row cannot leak into the next.
    auto& e = Engine::CreateObject(c.name).AddComponent<GlitchEffect>();
    Step();
    c.turnUp(e);
    EXPECT_EQ(e.ChangesPicture(), c.changes);
    EXPECT_EQ(e.IsAnimated(), c.animated);
    backend.calls.clear();
    Engine::Graphics::SetBackend(&backend);
    e.OnRenderImage({7, {90, 160}}, {-1, {90, 160}});
    Engine::Graphics::SetBackend(nullptr);
    // Holds for the idle rows too: the effect still draws when asked, through the full shader, and
    // leaves skipping to whoever checks ChangesPicture.
    ASSERT_EQ(backend.calls.size(), 1u);
    ASSERT_NE(backend.calls[0].material, nullptr);
    EXPECT_EQ(backend.calls[0].material->ShaderName(), c.shader);
    // Whichever material is chosen must receive the vignette, 0.88 through the cheap shader in the
    // second row and the default 1 in rows that do not set it.
    EXPECT_FLOAT_EQ(backend.calls[0].material->GetFloat("_Vignette"), e.Vignette);
  }
}

TEST_F(GlitchEffectTest, ItsSettingsDigestMovesWithEveryFieldAndOnlyThen) {
  const auto before = effect->SettingsDigest();
  EXPECT_EQ(effect->SettingsDigest(), before);
  effect->Vignette = 0.9f;
  const auto vignetted = effect->SettingsDigest();
  EXPECT_NE(vignetted, before);
  effect->RGBGrain = 0.5f;
  EXPECT_NE(effect->SettingsDigest(), vignetted);
  // Putting the old value back must give the old digest back, so the digest depends on the current
  // settings and not on how often they were changed.
  effect->RGBGrain = 0.0f;
  EXPECT_EQ(effect->SettingsDigest(), vignetted);
}

// The C++ side and the GLSL side name the parameters separately; a misspelt uniform would leave
// one feature dead without any error.
TEST_F(GlitchEffectTest, TheShaderDeclaresAUniformForEveryPropertyTheEffectSets) {
  const Engine::Shader* shader = Engine::ShaderLibrary::Find(GlitchEffect::SHADER_NAME);
  ASSERT_NE(shader, nullptr);
  // GLSL accepts #version only ahead of all other code, so a source without one can still have
  // text placed in front of it.
  EXPECT_EQ(shader->FragmentSource.find("#version"), std::string::npos);
  for (const Material::Property& p : TheMaterial().Properties()) {
    std::string declaration;
    switch (p.Kind) {
      case Kind::Color:
        declaration = "uniform vec4 " + p.Name + ";";
        break;
      case Kind::Float:
        declaration = "uniform float " + p.Name + ";";
        break;
      case Kind::Texture:
        declaration = "uniform sampler2D " + p.Name + ";";
        // A texture also carries a Scale and an Offset, so the shader needs a vec4 beside the
        // sampler, for example _NoiseTex_ST for _NoiseTex.
        EXPECT_NE(shader->FragmentSource.find("uniform vec4 " + p.Name + "_ST;"), std::string::npos)
            << p.Name << "_ST";
        break;
    }
    // This is a plain text search, so the shader must write each declaration with single spaces
    // and no initialiser to be found.
    EXPECT_NE(shader->FragmentSource.find(declaration), std::string::npos) << declaration;
  }
  // The cheap shader is held only to the one uniform it is chosen for, not to the full list.
  const Engine::Shader* cheap = Engine::ShaderLibrary::Find(GlitchEffect::VIGNETTE_SHADER_NAME);
  ASSERT_NE(cheap, nullptr);
  EXPECT_NE(cheap->FragmentSource.find("uniform float _Vignette;"), std::string::npos);
}

}  // namespace
}  // namespace StackstepTests
