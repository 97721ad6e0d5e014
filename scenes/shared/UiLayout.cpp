/*
 * Adds a RectTransform to an object and sets it in one of two ways, at a point or across the
 * parent.
 */
#include "scenes/shared/UiLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Scenes {

Engine::RectTransform& UiLayout::Element(Engine::SceneObject& object, Engine::Vector2 anchor,
                                         Engine::Vector2 position, Engine::Vector2 size) {
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

Engine::RectTransform& UiLayout::Stretch(Engine::SceneObject& object) {
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors on opposite corners the delta adds to the parent's size, so zero matches it.
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

}  // namespace Scenes
