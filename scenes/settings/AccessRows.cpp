#include "scenes/settings/AccessRows.h"

#include <string>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/UiPalette.h"
#include "common/access/UiSizeGroup.h"
#include "common/input/KeyLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "screens/settings/AccessRowsController.h"
#include "screens/settings/KeyListController.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr Engine::Color SOFT_INK = Common::UiPalette::Faded(Common::UiPalette::INK, 0.7f);
constexpr float PIXEL = 6.0f;
constexpr float BUTTON_PIXEL = 4.0f;
constexpr float PRESS_OFFSET = 10.0f;
constexpr float ROW_STEP = 140.0f;
constexpr Vector2 VALUE_SIZE{250.0f, 110.0f};
constexpr float COLUMN_STEP = 270.0f;
constexpr float LABEL_EM = 48.0f;
constexpr float VALUE_EM = 60.0f;

constexpr Vector2 LIST_SIZE{940.0f, 1720.0f};
constexpr float LIST_TOP = 770.0f;
constexpr float LIST_ROW_STEP = 126.0f;
constexpr Vector2 LIST_ROW_SIZE{820.0f, 112.0f};
constexpr float LIST_EM = 56.0f;
constexpr int LIST_ROW_ID = -20;
constexpr int RESET_BUTTON_ID = -21;
constexpr int LIST_CLOSE_ID = -22;

// A button whose face is one text (a catalogue key, or none when `key` is null).
Common::ButtonController& TextButton(SceneObject& parent, const char* name, Vector2 position,
                                     Vector2 size, int id, const char* action, const char* key,
                                     float em, Engine::UiText*& text, const char* base = "button",
                                     const char* pressed = "button_pressed") {
  SceneObject& object = parent.CreateChild(name);
  UiLayout::Element(object, {0.5f, 0.5f}, position, size);
  return UiKit::Button(
      object, {base, pressed, BUTTON_PIXEL, PRESS_OFFSET}, id, action, [&](SceneObject& face) {
        UiLayout::Stretch(face);
        SceneObject& caption = face.CreateChild("Caption");
        UiLayout::Stretch(caption);
        text = key ? &UiKit::Label(caption, key, em) : &UiKit::Text(caption, "", em);
      });
}

void Label(SceneObject& parent, const char* name, const char* key, Vector2 position) {
  SceneObject& object = parent.CreateChild(name);
  UiLayout::Element(object, {0.5f, 0.5f}, position, {VALUE_SIZE.x, 60.0f});
  UiKit::Label(object, key, LABEL_EM, SOFT_INK);
}

SceneObject& BuildKeyList(SceneObject& window) {
  SceneObject& list = window.CreateChild("KeyList");
  UiLayout::Stretch(list);
  UiKit::Image(list, "dim").FillsWindow = true;
  SceneObject& panel = list.CreateChild("Panel");
  UiLayout::Element(panel, {0.5f, 0.5f}, {}, LIST_SIZE);
  UiKit::Image(panel, "panel", PIXEL);
  panel.AddComponent<Common::Access::UiSizeGroup>();
  auto& controller = list.AddComponent<Settings::KeyListController>();

  SceneObject& title = panel.CreateChild("Title");
  UiLayout::Element(title, {0.5f, 0.5f}, {0.0f, LIST_TOP}, {800.0f, 110.0f});
  UiKit::Label(title, "keys.title", 88.0f);
  SceneObject& message = panel.CreateChild("Message");
  UiLayout::Element(message, {0.5f, 0.5f}, {0.0f, LIST_TOP - 120.0f}, {860.0f, 110.0f});
  Engine::UiText& line = UiKit::Text(message, "", 44.0f);
  Engine::TextStyle style = line.GetStyle();
  style.Wrap = true;
  line.SetStyle(style);
  controller.message = &line;

  auto& focus = Common::MenuFocus::Create(list, "KeyListFocus");
  controller.focus = &focus;
  Settings::KeyListController* keys = &controller;
  float y = LIST_TOP - 260.0f;
  for (const std::string& action : Common::Input::KeyLayout::Actions()) {
    SceneObject& object = panel.CreateChild("KeyRow " + action);
    UiLayout::Element(object, {0.5f, 0.5f}, {0.0f, y}, LIST_ROW_SIZE);
    Engine::UiText* keyText = nullptr;
    // The face holds the action's name on the left and its keys on the right.
    auto& button = UiKit::Button(
        object, {"button", "button_pressed", BUTTON_PIXEL, PRESS_OFFSET}, LIST_ROW_ID,
        ("key " + action).c_str(), [&](SceneObject& face) {
          UiLayout::Stretch(face);
          SceneObject& nameObject = face.CreateChild("Action");
          UiLayout::Stretch(nameObject).SetSizeDelta({-80.0f, 0.0f});
          UiKit::Label(nameObject, "action." + action, LIST_EM)
              .SetAlignment(Engine::TextAlignX::Left, Engine::TextAlignY::Middle);
          SceneObject& keysObject = face.CreateChild("Keys");
          UiLayout::Stretch(keysObject).SetSizeDelta({-80.0f, 0.0f});
          keyText = &UiKit::Text(keysObject, "", LIST_EM);
          keyText->SetAlignment(Engine::TextAlignX::Right, Engine::TextAlignY::Middle);
        });
    button.onClick.push_back([keys, action] { keys->Pick(action); });
    controller.rows.push_back({action, keyText, &button.Object()});
    focus.Add(button.Object());
    y -= LIST_ROW_STEP;
  }
  Engine::UiText* text = nullptr;
  auto& reset = TextButton(panel, "ResetButton", {-200.0f, y - 40.0f}, {380.0f, 130.0f},
                           RESET_BUTTON_ID, "reset", "keys.reset", 56.0f, text);
  reset.onClick.push_back([keys] { keys->OnResetButton(); });
  auto& close =
      TextButton(panel, "CloseButton", {220.0f, y - 40.0f}, {300.0f, 130.0f}, LIST_CLOSE_ID,
                 "close", "title.close", 56.0f, text, "button_pink", "button_pink_pressed");
  close.onClick.push_back([keys] { keys->OnCloseButton(); });
  controller.others.push_back(reset.Object().GetComponent<Engine::UiButton>());
  focus.Add(reset.Object());
  focus.Add(close.Object());
  list.SetActive(false);
  return list;
}

}  // namespace

void AccessRows::Build(SceneObject& panel, float topY, SceneObject& window,
                       Common::MenuFocus& focus) {
  SceneObject& root = panel.CreateChild("AccessRows");
  UiLayout::Stretch(root);
  auto& controller = root.AddComponent<Settings::AccessRowsController>();
  Settings::AccessRowsController* rows = &controller;

  // The language, motion and size side by side, each captioned above its button; the keys under
  // them.
  const float left = -COLUMN_STEP;
  const float middle = 0.0f;
  const float right = COLUMN_STEP;
  const float buttonsY = topY - 90.0f;
  Engine::UiText* text = nullptr;
  Label(root, "LanguageLabel", "settings.language", {left, topY});
  auto& language = TextButton(root, "LanguageButton", {left, buttonsY}, VALUE_SIZE,
                              LANGUAGE_BUTTON_ID, "language", nullptr, VALUE_EM, text);
  controller.languageValue = text;
  language.onClick.push_back([rows] { rows->OnLanguageButton(); });

  Label(root, "MotionLabel", "settings.motion", {middle, topY});
  auto& motion = TextButton(root, "MotionButton", {middle, buttonsY}, VALUE_SIZE, MOTION_BUTTON_ID,
                            "motion", "settings.motion_full", VALUE_EM, text);
  controller.motionValue = text;
  motion.onClick.push_back([rows] { rows->OnMotionButton(); });

  Label(root, "SizeLabel", "settings.ui_size", {right, topY});
  auto& size = TextButton(root, "SizeButton", {right, buttonsY}, VALUE_SIZE, SIZE_BUTTON_ID, "size",
                          "settings.ui_size_value", VALUE_EM, text);
  controller.sizeValue = text;
  size.onClick.push_back([rows] { rows->OnSizeButton(); });

  auto& keys = TextButton(root, "KeysButton", {0.0f, buttonsY - ROW_STEP}, {600.0f, 120.0f},
                          KEYS_BUTTON_ID, "keys", "settings.keys", VALUE_EM, text);
  keys.onClick.push_back([rows] { rows->OnKeysButton(); });
  controller.keysWindow = &BuildKeyList(window);

  focus.Add(language.Object());
  focus.Add(motion.Object());
  focus.Add(size.Object());
  focus.Add(keys.Object());
}

}  // namespace Scenes
