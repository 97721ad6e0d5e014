/*
 * Changes opacity by reading the whole colour, replacing only its alpha and writing it back; alpha
 * is passed on as given, with no clamping here. For a hierarchy, a recursive walk first gathers
 * component pointers into a vector, and the matching single-object overload is then applied to
 * each.
 */
#include "utilities/ColorExtensions.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiGraphic.h"

namespace Utilities {

namespace {

template <class T>
void CollectActive(Engine::SceneObject& object, std::vector<T*>& out) {
  // Returning before the recursion prunes the whole branch, so an inactive starting object leaves
  // the list empty and nothing changes.
  if (!object.ActiveInHierarchy()) return;
  for (T* found : object.GetComponents<T>()) out.push_back(found);
  for (Engine::Transform* child : object.GetTransform().Children())
    CollectActive(child->Object(), out);
}

}  // namespace

void ColorExtensions::SetAlpha(Engine::Material& material, float alpha) {
  Engine::Color color = material.GetColor(MAIN_COLOR_PROPERTY);
  color.a = alpha;
  material.SetColor(MAIN_COLOR_PROPERTY, color);
}

void ColorExtensions::SetAlpha(Engine::SpriteRenderer& renderer, float alpha) {
  Engine::Color color = renderer.GetColor();
  color.a = alpha;
  renderer.SetColor(color);
}

void ColorExtensions::SetAlpha(Engine::UiGraphic& graphic, float alpha) {
  Engine::Color color = graphic.GetColor();
  color.a = alpha;
  graphic.SetColor(color);
}

void ColorExtensions::SetAlphasInChildren(Engine::SceneObject& object, float alpha) {
  std::vector<Engine::SpriteRenderer*> renderers;
  CollectActive(object, renderers);
  for (Engine::SpriteRenderer* renderer : renderers) SetAlpha(*renderer, alpha);
  // A second walk is needed because CollectActive gathers one component type per call.
  std::vector<Engine::UiGraphic*> graphics;
  CollectActive(object, graphics);
  for (Engine::UiGraphic* graphic : graphics) SetAlpha(*graphic, alpha);
}

}  // namespace Utilities
