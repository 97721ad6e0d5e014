#include "scenes/title/TitleWidgets.h"

#include "common/ButtonController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr float ICON_LABEL_GAP = 24.0f;
// Without a font (never in the game) a label is guessed at half an em per character.
constexpr float FALLBACK_EM_PER_CHAR = 0.5f;

float LabelWidth(const std::string& label, float emSize) {
  if (Engine::Font* font = Engine::Font::Default())
    return Engine::TextLayout::MeasureWidth(*font, label, emSize);
  return static_cast<float>(label.size()) * emSize * FALLBACK_EM_PER_CHAR;
}

// The face sits a little above the middle: the base's lip takes the bottom pixels.
void BuildFace(SceneObject& face, const TitleWidgets::ButtonLook& look) {
  UiLayout::Stretch(face);
  const float labelWidth = look.label.empty() ? 0.0f : LabelWidth(look.label, look.labelSize);
  const float iconWidth = look.icon ? look.iconSize : 0.0f;
  const float gap = look.icon && !look.label.empty() ? ICON_LABEL_GAP : 0.0f;
  const float left = -(iconWidth + gap + labelWidth) * 0.5f;
  const float lift = look.pressOffset * 0.5f;
  if (look.icon) {
    SceneObject& icon = face.CreateChild("Icon");
    UiLayout::Element(icon, {0.5f, 0.5f}, {left + iconWidth * 0.5f, lift},
                      {look.iconSize, look.iconSize});
    UiKit::Image(icon, look.icon).RaycastTarget = false;
  }
  if (!look.label.empty()) {
    SceneObject& label = face.CreateChild("Label");
    UiLayout::Element(label, {0.5f, 0.5f}, {left + iconWidth + gap + labelWidth * 0.5f, lift},
                      {labelWidth + look.labelSize, look.labelSize * 1.4f});
    UiKit::Text(label, look.label, look.labelSize);
  }
}

}  // namespace

Engine::UiImage& TitleWidgets::Picture(SceneObject& parent, const std::string& name,
                                       const char* sprite, Vector2 anchor, Vector2 position,
                                       float pixelScale) {
  SceneObject& object = parent.CreateChild(name);
  const Engine::Sprite* found = Engine::SpriteLibrary::Find(sprite);
  const Vector2 pixels = found ? Vector2{static_cast<float>(found->pixelSize.x),
                                         static_cast<float>(found->pixelSize.y)}
                               : Vector2{16.0f, 16.0f};
  UiLayout::Element(object, anchor, position, pixels * pixelScale);
  auto& image = object.AddComponent<Engine::UiImage>(found);
  image.RaycastTarget = false;
  return image;
}

Common::ButtonController& TitleWidgets::Button(SceneObject& parent, const std::string& name,
                                               const ButtonLook& look, Vector2 anchor,
                                               Vector2 position, Vector2 size, std::int32_t id,
                                               const char* action) {
  SceneObject& object = parent.CreateChild(name);
  UiLayout::Element(object, anchor, position, size);
  return UiKit::Button(object, {look.base, look.pressed, BORDER_SCALE, look.pressOffset}, id,
                       action, [&look](SceneObject& face) { BuildFace(face, look); });
}

}  // namespace Scenes
