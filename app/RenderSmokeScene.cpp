#include "app/RenderSmokeScene.h"

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"

namespace App {

namespace {

// Keeps the scene's materials alive as long as the scene.
class MaterialOwner : public Engine::Component {
 public:
  MaterialOwner() { SetWantsUpdate(false); }
  Engine::Material* Add(std::unique_ptr<Engine::Material> material) {
    materials.push_back(std::move(material));
    return materials.back().get();
  }

 private:
  std::vector<std::unique_ptr<Engine::Material>> materials;
};

Engine::SpriteRenderer& AddSprite(Engine::World& world, const char* name, const char* sprite,
                                  Engine::Vector3 position, Engine::Color color, int sortOrder) {
  auto& object = world.CreateObject(name);
  object.GetTransform().SetPosition(position);
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>(Engine::SpriteLibrary::Find(sprite));
  renderer.SetColor(color);
  renderer.SetSortOrder(sortOrder);
  return renderer;
}

}  // namespace

void BuildRenderSmokeScene(Engine::World& world) {
  using Engine::Color;
  auto& owner = world.CreateObject("Materials").AddComponent<MaterialOwner>();

  // The main camera: 10 world units tall, a warm tint pass over its picture.
  auto& cameraObject = world.CreateObject("Main Camera");
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.SetOrthographicSize(5.0f);
  camera.SetBackgroundColor(Color::FromRgba(0x29366fff));
  camera.SetCullingMask(1u << 0);
  if (auto* tint = owner.Add(Engine::Material::Create("PostPass/InvertTint"))) {
    tint->SetColor("_Color", {1.0f, 0.9f, 0.8f, 1.0f});
    tint->SetFloat("_Invert", 0.0f);
    camera.AddPostPass(tint);
  }

  // Three overlapping squares: sort order, not creation order, decides what is on top.
  AddSprite(world, "Red", "test_square", {-1.5f, 2.5f, 0}, {1, 0.3f, 0.3f, 1}, 3);
  AddSprite(world, "Green", "test_square", {-0.75f, 2.0f, 0}, {0.3f, 1, 0.3f, 0.8f}, 2);
  AddSprite(world, "Blue", "test_square", {0.0f, 1.5f, 0}, {0.3f, 0.5f, 1, 0.6f}, 1);

  // An arrow, the same arrow mirrored by a negative scale and one turned a quarter.
  AddSprite(world, "Arrow", "test_arrow", {-2.0f, -0.5f, 0}, Color::White(), 0);
  auto& mirrored = AddSprite(world, "Mirrored", "test_arrow", {0.0f, -0.5f, 0}, Color::White(), 0);
  mirrored.Object().GetTransform().SetLocalScale({-1, 1, 1});
  auto& turned = AddSprite(world, "Turned", "test_arrow", {2.0f, -0.5f, 0}, {1, 0.85f, 0.3f, 1}, 0);
  turned.Object().GetTransform().SetLocalRotation(90.0f);
  AddSprite(world, "Blink", "test_blink", {2.0f, 2.0f, 0}, Color::White(), 0)
      .Object()
      .GetTransform()
      .SetLocalScale({2, 2, 1});

  auto& title = world.CreateObject("Title");
  title.GetTransform().SetPosition({0.0f, -2.2f, 0});
  auto& text = title.AddComponent<Engine::TextRenderer>();
  text.SetText("Stackstep 123");
  text.SetSize(0.7f);
  text.SetSortOrder(5);

  // Per-character changes: the middle letter raised and red, the last one enlarged.
  auto& chars = world.CreateObject("Chars");
  chars.GetTransform().SetPosition({0.0f, -3.4f, 0});
  auto& animated = chars.AddComponent<Engine::TextRenderer>();
  animated.SetText("ABCDE");
  animated.SetSize(0.8f);
  animated.SetColor({0.7f, 1.0f, 0.7f, 1.0f});
  animated.Animator().SetCharOffset(2, {0.0f, 0.3f});
  animated.Animator().SetCharColor(2, {1.0f, 0.2f, 0.2f, 1.0f});
  animated.Animator().SetCharScale(4, {1.5f, 1.5f});
  animated.Animator().SetCharAlpha(0, 0.4f);

  // A second camera on top that draws only layer 1 and inverts what it drew.
  auto& overlayObject = world.CreateObject("Overlay Camera");
  auto& overlay = overlayObject.AddComponent<Engine::Camera>();
  overlay.SetOrthographicSize(5.0f);
  overlay.SetDepth(1.0f);
  overlay.SetClearMode(Engine::CameraClear::Nothing);
  overlay.SetCullingMask(1u << 1);
  if (auto* invert = owner.Add(Engine::Material::Create("PostPass/InvertTint"))) {
    invert->SetColor("_Color", Color::White());
    invert->SetFloat("_Invert", 1.0f);
    overlay.AddPostPass(invert);
  }
  AddSprite(world, "Inverted", "test_square", {-2.0f, 3.8f, 0}, {1, 0.9f, 0.2f, 1}, 0).SetLayer(1);
}

}  // namespace App
