/*
 * Puts the common widgets together from engine components. Each helper adds its components to an
 * object the caller supplies, or to a new child of it, and returns the one the caller is likely to
 * adjust further. Label builds on Text and Button on Image, so a change to either base reaches
 * both.
 */
#include "scenes/shared/UiKit.h"

#include <utility>

#include "common/ButtonController.h"
#include "common/access/UiSizeGroup.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "scenes/shared/UiLayout.h"

namespace Scenes {

Engine::UiText& UiKit::Text(Engine::SceneObject& object, const std::string& text, float emSize,
                            Engine::Color color) {
  auto& label = object.AddComponent<Engine::UiText>(text, emSize);
  label.SetColor(color);
  label.RaycastTarget = false;
  return label;
}

Engine::UiText& UiKit::Label(Engine::SceneObject& object, std::string key, float emSize,
                             Engine::Color color, Engine::MessageArgs args) {
  // Starts empty: the words come from the LocalizedText below, once the style is in place.
  Engine::UiText& text = Text(object, std::string(), emSize, color);
  Engine::TextStyle style = text.GetStyle();
  style.ShrinkToFit = true;
  text.SetStyle(style);
  Engine::LocalizedText::Of(text).Set(std::move(key), std::move(args));
  return text;
}

Engine::UiImage& UiKit::Image(Engine::SceneObject& object, const char* sprite, float borderScale) {
  auto& image = object.AddComponent<Engine::UiImage>(Engine::SpriteLibrary::Find(sprite));
  image.BorderScale = borderScale;
  return image;
}

Common::ButtonController& UiKit::Button(
    Engine::SceneObject& object, const ButtonLook& look, std::int32_t id, const char* action,
    const std::function<void(Engine::SceneObject& face)>& buildFace) {
  Image(object, look.base, look.borderScale);
  object.AddComponent<Engine::UiButton>();
  // The face is filled before the controller is added, so buildFace can't look up the
  // ButtonController on the parent; callers adjust it through the returned reference.
  buildFace(object.CreateChild("Face"));
  auto& button = object.AddComponent<Common::ButtonController>();
  button.pressedSprite = Engine::SpriteLibrary::Find(look.pressed);
  button.id = id;
  button.pressOffsetY = look.pressOffset;
  // A null action leaves the controller's own default untouched.
  if (action) button.action = action;
  return button;
}

Common::Access::UiSizeGroup& UiKit::SizeGroup(Engine::SceneObject& parent, const std::string& name,
                                              Engine::Vector2 pivot) {
  Engine::SceneObject& group = parent.CreateChild(name);
  // The pivot is the point that stays put as the group grows: {1, 1} holds the top-right corner,
  // {0.5, 0} the middle of the bottom edge.
  UiLayout::Stretch(group).SetPivot(pivot);
  return group.AddComponent<Common::Access::UiSizeGroup>();
}

}  // namespace Scenes
