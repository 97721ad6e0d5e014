/*
 * Makes the pictures and the icon-and-label buttons of the menu screens. Button creates the sized
 * object and gives UiKit::Button a callback, through which BuildFace adds the icon and label to
 * the face. PlaceFace then measures the label, shrinks it if needed and centres the pair.
 * BuildFace also subscribes PlaceFace to the label's text changes, with its own copy of the look,
 * so a new language is laid out afresh.
 */
#include "scenes/title/TitleWidgets.h"

#include "common/ButtonController.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LocalizedText.h"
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

// Puts the icon and the label side by side, the pair centred on the face; again whenever the
// label's text changes with the language. A label too long for the face (some languages run
// longer) is set smaller until it fits.
void PlaceFace(Engine::RectTransform* icon, Engine::RectTransform* label,
               const TitleWidgets::ButtonLook& look, float faceWidth) {
  Engine::UiText* text = label ? label->Object().GetComponent<Engine::UiText>() : nullptr;
  const float iconWidth = icon ? look.iconSize : 0.0f;
  const float gap = icon && label ? ICON_LABEL_GAP : 0.0f;
  float labelWidth = text ? LabelWidth(text->GetText(), look.labelSize) : 0.0f;
  // The margin is one label size in all, half on each side. A face 560 wide with an 80 label and a
  // 96 icon leaves 560 - 80 - 96 - 24 = 360.
  const float room = faceWidth - look.labelSize - iconWidth - gap;
  if (text) {
    // A label 450 wide in that room is set at 80 * 360 / 450 = 64. It starts from look.labelSize
    // each time, so a shorter text gets its full size back. With no room left the size stays as it
    // is, since the formula would give zero or less.
    const float size =
        labelWidth > room && room > 0.0f ? look.labelSize * room / labelWidth : look.labelSize;
    text->SetFontSize(size);
    labelWidth = LabelWidth(text->GetText(), size);
  }
  // Left edge of the pair, from the face's middle: 96 + 24 + 360 starts at -240, which puts the
  // icon's centre at -192 and the label's at 60.
  const float left = -(iconWidth + gap + labelWidth) * 0.5f;
  const float lift = look.pressOffset * 0.5f;
  if (icon) icon->SetAnchoredPosition({left + iconWidth * 0.5f, lift});
  if (label) {
    label->SetAnchoredPosition({left + iconWidth + gap + labelWidth * 0.5f, lift});
    label->SetSizeDelta({labelWidth + look.labelSize, look.labelSize * 1.4f});
  }
}

// The face sits a little above the middle: the base's lip takes the bottom pixels.
void BuildFace(SceneObject& face, const TitleWidgets::ButtonLook& look, float faceWidth) {
  UiLayout::Stretch(face);
  Engine::RectTransform* iconRect = nullptr;
  Engine::RectTransform* labelRect = nullptr;
  if (look.icon) {
    SceneObject& icon = face.CreateChild("Icon");
    iconRect = &UiLayout::Element(icon, {0.5f, 0.5f}, {}, {look.iconSize, look.iconSize});
    UiKit::Image(icon, look.icon).RaycastTarget = false;
  }
  if (!look.label.empty()) {
    SceneObject& label = face.CreateChild("Label");
    // Position and size stay empty here; PlaceFace sets both once the text can be measured.
    labelRect = &UiLayout::Element(label, {0.5f, 0.5f}, {}, {});
    Engine::UiText& text = UiKit::Label(label, look.label, look.labelSize);
    // The callback runs long after this function returns, when icon or label may be gone, so it
    // holds Refs and checks them before use.
    Engine::Ref<Engine::RectTransform> iconRef = iconRect;
    Engine::Ref<Engine::RectTransform> labelRef = labelRect;
    Engine::LocalizedText::Of(text)
        .Changed()
        .Subscribe([iconRef, labelRef, look, faceWidth](Engine::Unit) {
          if (labelRef.alive())
            PlaceFace(iconRef.alive() ? iconRef.Get() : nullptr, labelRef.Get(), look, faceWidth);
        })
        .AddTo(label);
  }
  // First placement; the subscription handles later text changes.
  PlaceFace(iconRect, labelRect, look, faceWidth);
}

}  // namespace

Engine::UiImage& TitleWidgets::Picture(SceneObject& parent, const std::string& name,
                                       const char* sprite, Vector2 anchor, Vector2 position,
                                       float pixelScale) {
  SceneObject& object = parent.CreateChild(name);
  const Engine::Sprite* found = Engine::SpriteLibrary::Find(sprite);
  // A missing sprite counts as 16 x 16 pixels, so the element still has a size: 160 x 160 at a
  // scale of 10.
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
  // `look` is captured by reference and may be a caller's local, so this face builder must not be
  // kept beyond the call.
  return UiKit::Button(object, {look.base, look.pressed, BORDER_SCALE, look.pressOffset}, id,
                       action, [&look, size](SceneObject& face) { BuildFace(face, look, size.x); });
}

}  // namespace Scenes
