/*
 * Builds the settings controls for language, motion, interface size and keys, along with the
 * window that lists the keys of each action. AccessRows::Build lays the four buttons out in their
 * wide form, registers them with the caller's focus and returns a function that moves them between
 * a wide and a one-column form. The key list is created hidden under the given window, has a focus
 * of its own, and is handed to the rows' controller. Clicks go to the two controllers, which also
 * hold the text objects whose contents change. The list repositions itself through PlaceList
 * whenever its size follower reports a scale.
 */
#include "scenes/settings/AccessRows.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/UiPalette.h"
#include "common/access/UiSizeFollower.h"
#include "common/input/KeyLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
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
// Serves both forms: the drop from the value buttons to the keys button when wide, and from one
// row to the next in the column.
constexpr float ROW_STEP = 140.0f;
constexpr Vector2 VALUE_SIZE{250.0f, 110.0f};
// Wider than VALUE_SIZE.x, so neighbouring buttons stay 20 units apart.
constexpr float COLUMN_STEP = 270.0f;
constexpr float LABEL_EM = 48.0f;
constexpr float VALUE_EM = 60.0f;
// The window's column: a caption on the left of each value.
constexpr float COLUMN_LABEL_X = -150.0f;
// Centred on -150, the caption spans -320 to 20; the 250 wide value centred on 180 spans 55 to
// 305, which leaves 35 between them. Changing one of these numbers means checking the others.
constexpr float COLUMN_LABEL_WIDTH = 340.0f;
constexpr float COLUMN_VALUE_X = 180.0f;

// At 100% nothing scrolls, so the height limits the rows. With ten, the last row is at 510 - 9 *
// 126 = -624 and the buttons at -790, their lower edge at -855, just inside the panel's edge at
// -860.
constexpr Vector2 LIST_SIZE{940.0f, 1720.0f};
constexpr float LIST_TOP = 770.0f;
constexpr float LIST_ROW_STEP = 126.0f;
constexpr Vector2 LIST_ROW_SIZE{820.0f, 112.0f};
constexpr float LIST_EM = 56.0f;
// Shared by all the rows; the action string and the action captured by the click handler tell them
// apart.
constexpr int LIST_ROW_ID = -20;
constexpr int RESET_BUTTON_ID = -21;
constexpr int LIST_CLOSE_ID = -22;
constexpr Vector2 RESET_SIZE{380.0f, 130.0f};
constexpr Vector2 LIST_CLOSE_SIZE{300.0f, 130.0f};
constexpr float RESET_X = -200.0f;
constexpr float LIST_CLOSE_X = 220.0f;

// A larger interface: the list takes the screen but its margin, the title and the message stay at
// its top and the reset and close buttons at its bottom, all grown by the whole factor, and the
// rows, grown as much, scroll between them.
constexpr float SCREEN_MARGIN = 20.0f;
constexpr float FRAME_INSET = 30.0f;
constexpr float LIST_GAP = 20.0f;
// Narrower than at 100%, because these widths are multiplied by the scale and both buttons still
// have to stand side by side.
constexpr Vector2 COLUMN_RESET_SIZE{330.0f, 130.0f};
constexpr Vector2 COLUMN_CLOSE_SIZE{270.0f, 130.0f};
constexpr float COLUMN_BUTTON_GAP = 30.0f;

// Borrowed pointers to the list's parts, plus the one position PlaceList can't work out from the
// constants. It is copied into the scale callback, so each field has to be filled in before that
// callback is made.
struct ListReflow {
  Engine::RectTransform* panel = nullptr;
  Engine::RectTransform* title = nullptr;
  Engine::RectTransform* message = nullptr;
  Engine::RectTransform* view = nullptr;
  Engine::RectTransform* content = nullptr;
  Engine::ScrollArea* scroll = nullptr;
  std::vector<Engine::RectTransform*> rows;
  Engine::RectTransform* reset = nullptr;
  Engine::RectTransform* close = nullptr;
  float lastRowY = 0.0f;  // at 100%, the panel's middle line
  Common::MenuFocus* focus = nullptr;
};

// Sets the whole layout afresh from `k`, without reading earlier positions, so it can be called
// repeatedly and in either direction. A scale under 1 gives the 100% layout.
void PlaceList(const ListReflow& r, float k) {
  const bool wide = k <= 1.0f;
  const float s = wide ? 1.0f : k;
  const float width =
      wide ? LIST_SIZE.x
           : std::min(LIST_SIZE.x * k, Engine::Screen::LAYOUT_WIDTH - 2.0f * SCREEN_MARGIN);
  const float height = wide ? LIST_SIZE.y : Engine::Screen::LAYOUT_HEIGHT - 2.0f * SCREEN_MARGIN;
  const float inner = width - 2.0f * FRAME_INSET;
  r.panel->SetSizeDelta({width, height});
  // The upper edge of the usable area, measured from the panel's middle like the other positions
  // here. The offsets below it are multiplied by k because the parts themselves are drawn k times
  // larger.
  const float top = height * 0.5f - FRAME_INSET;
  r.title->SetScale({s, s});
  r.title->SetAnchoredPosition({0.0f, wide ? LIST_TOP : top - 55.0f * k});
  // The size is in units before scaling, so the width is divided by k: with 900 usable and k at
  // 1.5, a width of 600 is drawn 900 wide.
  r.title->SetSizeDelta({wide ? 800.0f : inner / k, 110.0f});
  r.message->SetScale({s, s});
  r.message->SetAnchoredPosition({0.0f, wide ? LIST_TOP - 120.0f : top - 180.0f * k});
  r.message->SetSizeDelta({wide ? 860.0f : inner / k, wide ? 110.0f : 130.0f});
  // Half of the buttons' 130 height, grown by k, puts their lower edge exactly on the frame inset.
  const float footer = -height * 0.5f + FRAME_INSET + 65.0f * k;
  // The pair is centred as one block of 330 + 30 + 270 = 630: reset's centre comes to -150 and
  // close's to 180, each then multiplied by k.
  const float buttons = COLUMN_RESET_SIZE.x + COLUMN_BUTTON_GAP + COLUMN_CLOSE_SIZE.x;
  r.reset->SetScale({s, s});
  r.reset->SetSizeDelta(wide ? RESET_SIZE : COLUMN_RESET_SIZE);
  r.reset->SetAnchoredPosition(
      wide ? Vector2{RESET_X, r.lastRowY - LIST_ROW_STEP - 40.0f}
           : Vector2{(-buttons * 0.5f + COLUMN_RESET_SIZE.x * 0.5f) * k, footer});
  r.close->SetScale({s, s});
  r.close->SetSizeDelta(wide ? LIST_CLOSE_SIZE : COLUMN_CLOSE_SIZE);
  r.close->SetAnchoredPosition(
      wide ? Vector2{LIST_CLOSE_X, r.lastRowY - LIST_ROW_STEP - 40.0f}
           : Vector2{(buttons * 0.5f - COLUMN_CLOSE_SIZE.x * 0.5f) * k, footer});
  // The title and message reach 245 * k below the inset, so 260 * k leaves a small gap above the
  // first row. The lower bound clears the grown buttons in the same way.
  const float viewTop = wide ? 0.0f : FRAME_INSET + 260.0f * k;
  const float viewBottom = wide ? 0.0f : FRAME_INSET + 130.0f * k + LIST_GAP;
  const float side = wide ? 0.0f : FRAME_INSET;
  r.view->SetSizeDelta({-2.0f * side, -(viewTop + viewBottom)});
  // The view is stretched over the panel, so unequal insets need a shift of half their difference.
  // At k = 1.5 they are 420 and 245, which moves the middle down by 87.5.
  r.view->SetAnchoredPosition({0.0f, (viewBottom - viewTop) * 0.5f});
  const float rows = static_cast<float>(r.rows.size());
  const float contentWidth = wide ? LIST_SIZE.x : inner / k;
  // At 100% the content is as high as the panel, so the rows' coordinates are the panel's own.
  // Otherwise it is just high enough for the rows: seven take 7 * 126 + 20 = 902.
  const float contentHeight = wide ? LIST_SIZE.y : rows * LIST_ROW_STEP + LIST_GAP;
  r.content->SetScale({s, s});
  r.content->SetSizeDelta({contentWidth, contentHeight});
  // Puts the content's top back at the view's top, dropping any scroll offset left from the
  // previous size.
  r.content->SetAnchoredPosition({});
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const float step = LIST_ROW_STEP * static_cast<float>(i);
    // Rows are placed from the content's middle. With seven rows in 902, the first is at 451 - 10
    // - 63 = 378 and the last at -378, leaving equal room at both ends.
    r.rows[i]->SetAnchoredPosition(
        {0.0f, wide ? LIST_TOP - 260.0f - step
                    : contentHeight * 0.5f - LIST_GAP * 0.5f - LIST_ROW_STEP * 0.5f - step});
    r.rows[i]->SetSizeDelta({wide ? LIST_ROW_SIZE.x : contentWidth - LIST_GAP, LIST_ROW_SIZE.y});
  }
  // Has to come last, since it depends on the view, content and rows already having their new
  // sizes. With nothing focused, the list stays at its top.
  if (Engine::SceneObject* focused = r.focus->Focused())
    r.scroll->ScrollIntoView(*focused->GetComponent<Engine::RectTransform>());
}

// A button whose face is one text (a catalogue key, or none when `key` is null).
Common::ButtonController& TextButton(SceneObject& parent, const char* name, Vector2 position,
                                     Vector2 size, int id, const char* action, const char* key,
                                     float em, Engine::UiText*& text, const char* base = "button",
                                     const char* pressed = "button_pressed") {
  // `text` is an output, assigned while UiKit::Button builds the face. Callers that reuse one
  // variable must store the pointer before making the next button.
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

// Returns the rectangle so that the placer can later move and widen the caption.
Engine::RectTransform& Label(SceneObject& parent, const char* name, const char* key,
                             Vector2 position) {
  SceneObject& object = parent.CreateChild(name);
  auto& rect = UiLayout::Element(object, {0.5f, 0.5f}, position, {VALUE_SIZE.x, 60.0f});
  UiKit::Label(object, key, LABEL_EM, SOFT_INK);
  return rect;
}

SceneObject& BuildKeyList(SceneObject& window) {
  ListReflow reflow;
  SceneObject& list = window.CreateChild("KeyList");
  UiLayout::Stretch(list);
  UiKit::Image(list, "dim").FillsWindow = true;
  SceneObject& panel = list.CreateChild("Panel");
  reflow.panel = &UiLayout::Element(panel, {0.5f, 0.5f}, {}, LIST_SIZE);
  UiKit::Image(panel, "panel", PIXEL);
  auto& controller = list.AddComponent<Settings::KeyListController>();

  SceneObject& title = panel.CreateChild("Title");
  reflow.title = &UiLayout::Element(title, {0.5f, 0.5f}, {0.0f, LIST_TOP}, {800.0f, 110.0f});
  UiKit::Label(title, "keys.title", 88.0f);
  SceneObject& message = panel.CreateChild("Message");
  reflow.message =
      &UiLayout::Element(message, {0.5f, 0.5f}, {0.0f, LIST_TOP - 120.0f}, {860.0f, 110.0f});
  Engine::UiText& line = UiKit::Text(message, "", 44.0f);
  Engine::TextStyle style = line.GetStyle();
  style.Wrap = true;
  line.SetStyle(style);
  controller.message = &line;

  // The rows scroll in a view between the message and the buttons (the whole panel at 100%).
  SceneObject& view = panel.CreateChild("View");
  reflow.view = &UiLayout::Stretch(view);
  view.AddComponent<Engine::UiImage>().SetColor(Engine::Color::Clear());
  reflow.scroll = &view.AddComponent<Engine::ScrollArea>();
  SceneObject& content = view.CreateChild("Content");
  // Anchor and pivot are both at the top middle, so position zero lines the content up with the
  // view's top, and a change of height or scale extends it downwards.
  reflow.content = &UiLayout::Element(content, {0.5f, 1.0f}, {}, LIST_SIZE);
  reflow.content->SetPivot({0.5f, 1.0f});
  reflow.scroll->Content = reflow.content;

  auto& focus = Common::MenuFocus::Create(list, "KeyListFocus");
  controller.focus = &focus;
  Settings::KeyListController* keys = &controller;
  // The same start and step as PlaceList uses at 100%; the two have to be changed together.
  float y = LIST_TOP - 260.0f;
  for (const std::string& action : Common::Input::KeyLayout::Actions()) {
    SceneObject& object = content.CreateChild("KeyRow " + action);
    reflow.rows.push_back(&UiLayout::Element(object, {0.5f, 0.5f}, {0.0f, y}, LIST_ROW_SIZE));
    // Filled in by the face builder below, so the row can be handed to the controller only after
    // the button is made.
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
    // The action is captured by value, as the loop's reference is gone by the time of a click.
    button.onClick.push_back([keys, action] { keys->Pick(action); });
    controller.rows.push_back({action, keyText, &button.Object()});
    focus.Add(button.Object());
    // Ends up as the last row's position, from which PlaceList derives the buttons' height at
    // 100%.
    reflow.lastRowY = y;
    y -= LIST_ROW_STEP;
  }
  Engine::UiText* text = nullptr;
  // y is already one step under the last row, so this matches PlaceList's lastRowY - LIST_ROW_STEP
  // - 40: after three rows, 258 - 126 - 40 = 92.
  auto& reset = TextButton(panel, "ResetButton", {RESET_X, y - 40.0f}, RESET_SIZE, RESET_BUTTON_ID,
                           "reset", "keys.reset", 56.0f, text);
  reset.onClick.push_back([keys] { keys->OnResetButton(); });
  auto& close =
      TextButton(panel, "CloseButton", {LIST_CLOSE_X, y - 40.0f}, LIST_CLOSE_SIZE, LIST_CLOSE_ID,
                 "close", "title.close", 56.0f, text, "button_pink", "button_pink_pressed");
  close.onClick.push_back([keys] { keys->OnCloseButton(); });
  controller.others.push_back(reset.Object().GetComponent<Engine::UiButton>());
  focus.Add(reset.Object());
  focus.Add(close.Object());
  reflow.reset = reset.Object().GetComponent<Engine::RectTransform>();
  reflow.close = close.Object().GetComponent<Engine::RectTransform>();
  reflow.focus = &focus;
  // The callback keeps its own copy of `reflow`, as the local one ends with this function;
  // anything set on the local afterwards would not reach it.
  list.AddComponent<Common::Access::UiSizeFollower>().OnScale(
      [reflow](float scale) { PlaceList(reflow, scale); });
  list.SetActive(false);
  return list;
}

}  // namespace

// `topY` is the captions' middle line in the wide form. Calling the returned placer with true and
// the same height gives the positions set here.
AccessRows::Placer AccessRows::Build(SceneObject& panel, float topY, SceneObject& window,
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
  Engine::RectTransform& languageLabel =
      Label(root, "LanguageLabel", "settings.language", {left, topY});
  // Has no catalogue key, so the button starts with an empty text that is left to the controller
  // to fill through languageValue.
  auto& language = TextButton(root, "LanguageButton", {left, buttonsY}, VALUE_SIZE,
                              LANGUAGE_BUTTON_ID, "language", nullptr, VALUE_EM, text);
  controller.languageValue = text;
  language.onClick.push_back([rows] { rows->OnLanguageButton(); });

  Engine::RectTransform& motionLabel =
      Label(root, "MotionLabel", "settings.motion", {middle, topY});
  auto& motion = TextButton(root, "MotionButton", {middle, buttonsY}, VALUE_SIZE, MOTION_BUTTON_ID,
                            "motion", "settings.motion_full", VALUE_EM, text);
  controller.motionValue = text;
  motion.onClick.push_back([rows] { rows->OnMotionButton(); });

  Engine::RectTransform& sizeLabel = Label(root, "SizeLabel", "settings.ui_size", {right, topY});
  auto& size = TextButton(root, "SizeButton", {right, buttonsY}, VALUE_SIZE, SIZE_BUTTON_ID, "size",
                          "settings.ui_size_value", VALUE_EM, text);
  controller.sizeValue = text;
  size.onClick.push_back([rows] { rows->OnSizeButton(); });

  auto& keys = TextButton(root, "KeysButton", {0.0f, buttonsY - ROW_STEP}, {600.0f, 120.0f},
                          KEYS_BUTTON_ID, "keys", "settings.keys", VALUE_EM, text);
  keys.onClick.push_back([rows] { rows->OnKeysButton(); });
  // The list hangs from `window` rather than from these rows, so its dimming covers the window and
  // not just the panel.
  controller.keysWindow = &BuildKeyList(window);

  focus.Add(language.Object());
  focus.Add(motion.Object());
  focus.Add(size.Object());
  focus.Add(keys.Object());

  struct Row {
    Engine::RectTransform* label;
    Engine::RectTransform* value;
    float x;
  };
  const auto rectOf = [](Common::ButtonController& button) {
    return button.Object().GetComponent<Engine::RectTransform>();
  };
  // The order matters: in the column form, a pair's index decides how far down it goes.
  const Row placed[] = {{&languageLabel, rectOf(language), left},
                        {&motionLabel, rectOf(motion), middle},
                        {&sizeLabel, rectOf(size), right}};
  Engine::RectTransform* keysRect = rectOf(keys);
  // The pairs are copied into a vector the function owns, because the array ends with Build. The
  // rectangles are only pointed to, so the placer must not be called once the buttons are
  // destroyed.
  return [placed = std::vector<Row>(std::begin(placed), std::end(placed)), keysRect](bool wide,
                                                                                     float y) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const Row& row = placed[i];
      const float rowY = y - ROW_STEP * static_cast<float>(i);
      // Wide, the captions share one line with the buttons 90 below; in the column, caption and
      // button share a line, and rows go down from y by 140.
      row.label->SetAnchoredPosition(wide ? Vector2{row.x, y} : Vector2{COLUMN_LABEL_X, rowY});
      row.label->SetSizeDelta({wide ? VALUE_SIZE.x : COLUMN_LABEL_WIDTH, 60.0f});
      row.value->SetAnchoredPosition(wide ? Vector2{row.x, y - 90.0f}
                                          : Vector2{COLUMN_VALUE_X, rowY});
    }
    // Always under the last value: at y - 230 when wide, and at y - 420, as a fourth row, in the
    // column.
    keysRect->SetAnchoredPosition(
        {0.0f, wide ? y - 90.0f - ROW_STEP : y - ROW_STEP * static_cast<float>(placed.size())});
  };
}

}  // namespace Scenes
