/*
 * Builds the settings window as a tree of scene objects and keeps it laid out as the interface's
 * size changes. SettingsCanvas::Build creates every control at its place for the unscaled window,
 * ties the buttons to the audio and settings components, registers the controls with the keyboard
 * focus and collects their rectangles in a Reflow. A copy of that Reflow goes into a scale
 * callback, where PlaceWindow recomputes positions from the factor alone, so it can run again and
 * again. The helpers for buttons, icons and slider rows use the same constants as PlaceWindow, and
 * several rectangles are found again by child name, so names and constants must change together.
 */
#include "scenes/settings/SettingsCanvas.h"

#include "common/access/UiSizeFollower.h"
#include "common/audio/AudioManager.h"
#include "screens/settings/ChannelSlider.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/UiPalette.h"
#include "engine/core/Objects.h"
#include "engine/platform/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/player/skin/SkinManager.h"
#include "scenes/settings/AccessRows.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "screens/settings/AudioSettings.h"
#include "screens/settings/SettingCanvasController.h"

namespace Scenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

// Quiet, and still 4.5:1 on the cream panel.
constexpr Engine::Color SOFT_INK = Common::UiPalette::Faded(Common::UiPalette::INK, 0.7f);
// The loudspeaker is the white glyph tinted blue at rest, flashing a warm yellow after a change.
constexpr Engine::Color ICON_REST{0.231f, 0.365f, 0.788f, 1.0f};
constexpr Engine::Color ICON_FLASH{1.0f, 0.804f, 0.259f, 1.0f};

// Layout units per sprite pixel: the window's frames and bars keep the chunky pixels of the pad.
constexpr float PIXEL = 6.0f;
// Buttons are drawn with a finer pixel than the window's frames and bars, which go through Image
// and PIXEL.
constexpr float BUTTON_PIXEL = 4.0f;

// Also the size of the content in the wide layout, so the wide rows' y values count from the
// panel's centre, upwards positive: the top edge is at 865 and the bottom at -865.
constexpr Vector2 PANEL_SIZE{880.0f, 1730.0f};
constexpr float PANEL_Y = 20.0f;
constexpr float BUTTON_SIZE = 160.0f;
constexpr float FACE_SIZE = 88.0f;
constexpr float PRESS_OFFSET = 10.0f;

constexpr float TITLE_Y = 725.0f;
// The close button sits on the panel's top-right corner, half over its frame.
constexpr float CLOSE_INSET = 40.0f;
constexpr float SKIN_LABEL_Y = 585.0f;
constexpr float SKIN_Y = 405.0f;
constexpr float SKIN_FRAME_SIZE = 280.0f;
// Leaves (280 - 192) / 2 = 44 units of frame on each side of the picture.
constexpr float SKIN_PICTURE_SIZE = 192.0f;
constexpr float VOLUME_Y = 135.0f;
// The music and effects rows under the master volume: a caption, then the slider.
constexpr float MUSIC_Y = -25.0f;
constexpr float EFFECTS_Y = -165.0f;
constexpr float CHANNEL_LABEL_X = -250.0f;
// The slider's left end, not its middle: placing it takes -110 + 440 / 2 = 110, and its right end
// lands at 330.
constexpr float CHANNEL_SLIDER_LEFT = -110.0f;
constexpr float CHANNEL_SLIDER_WIDTH = 440.0f;
// The language, motion and key rows under the sound.
constexpr float ACCESS_Y = -285.0f;
constexpr float VOLUME_ICON_X = -290.0f;
constexpr float SLIDER_LEFT = -180.0f;
constexpr float SLIDER_WIDTH = 500.0f;
constexpr float SLIDER_HEIGHT = 48.0f;
// The height of the rows and of the invisible touch area, far taller than the 48 units of the bar
// that is drawn.
constexpr float SLIDER_TOUCH_HEIGHT = 150.0f;
constexpr float KNOB_SIZE = 84.0f;
constexpr float SELECT_Y = -685.0f;
constexpr Vector2 SELECT_SIZE{600.0f, BUTTON_SIZE};

// A larger interface: the window takes the screen but its margin, its title and close button
// stay at its top, and the rest grows by the whole factor in one column that scrolls under them.
constexpr float SCREEN_MARGIN = 20.0f;
// Distance from the enlarged panel's edge to the close button, the title's room and the scrolling
// view.
constexpr float FRAME_INSET = 30.0f;
constexpr float HEADER_GAP = 20.0f;
// The column's rows, from its top (the middles), in the column's own units.
constexpr float COLUMN_SKIN_LABEL = 60.0f;
// Unlike the wide values, these grow downwards from the column's top edge. FromTop turns them into
// positions relative to its centre.
constexpr float COLUMN_SKIN = 240.0f;
constexpr float COLUMN_VOLUME = 510.0f;
constexpr float COLUMN_MUSIC = 700.0f;
constexpr float COLUMN_EFFECTS = 900.0f;
constexpr float COLUMN_ACCESS = 1080.0f;
// The button is 160 tall, so it covers 1590 to 1750 and leaves 50 units below it in the 1800
// column.
constexpr float COLUMN_SELECT = 1670.0f;
constexpr float COLUMN_HEIGHT = 1800.0f;
// Without the stage-select button (the menus' window).
constexpr float COLUMN_HEIGHT_MENU = 1580.0f;
// With a 160 wide button this covers -325 to -165, which leaves 25 units before the slider's left
// end at -140.
constexpr float COLUMN_VOLUME_ICON_X = -245.0f;
constexpr float COLUMN_SLIDER_LEFT = -140.0f;
constexpr float COLUMN_SLIDER_WIDTH = 380.0f;
// A channel's caption over its slider, which spans the column.
constexpr float COLUMN_CHANNEL_CAPTION_Y = 50.0f;
// The knob is 84 tall, so it reaches from -82 up to 2, while the caption, 75 tall around 50,
// starts at 12.5: the two stay apart.
constexpr float COLUMN_CHANNEL_SLIDER_Y = -40.0f;
constexpr float COLUMN_CHANNEL_SLIDER_WIDTH = 500.0f;

// What the window moves between its two layouts.
struct Reflow {
  // These are borrowed pointers into the scene tree. Build fills every one before PlaceWindow can
  // get the struct, and PlaceWindow uses them without null checks.
  RectTransform* panel = nullptr;
  RectTransform* title = nullptr;
  RectTransform* close = nullptr;
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  Engine::ScrollArea* scroll = nullptr;
  RectTransform* skinLabel = nullptr;
  RectTransform* skinFrame = nullptr;
  RectTransform* skinButton = nullptr;
  RectTransform* volume = nullptr;
  RectTransform* volumeButton = nullptr;
  RectTransform* volumeLabel = nullptr;
  RectTransform* volumeSlider = nullptr;
  struct Channel {
    RectTransform* row = nullptr;
    RectTransform* label = nullptr;
    RectTransform* slider = nullptr;
  } music, effects;
  // Kept as the object rather than its rectangle because PlaceWindow also reads whether it is
  // active to pick the column's height.
  SceneObject* select = nullptr;
  AccessRows::Placer access;
  // Lies within the access rows and is moved by their placer; it is held here as the target to
  // scroll to.
  RectTransform* sizeButton = nullptr;
};

// A point of the column `height` tall, `fromTop` down its middle line, in its centre's terms.
float FromTop(float height, float fromTop) {
  // With a height of 1800, a row 60 below the top is at 900 - 60 = 840; with 1580 it is at 730.
  // Both are the same distance from the top edge, so a shorter column doesn't shift its rows.
  return height * 0.5f - fromTop;
}

// Lays out the whole window for the interface factor `k`. It goes from the outside in, because the
// view's size depends on the close button's and the content's width on the panel's. Each value is
// set outright rather than adjusted, so switching back to the wide layout leaves nothing over from
// the column.
void PlaceWindow(const Reflow& r, float k) {
  // Factors below 1 count as wide too and are then ignored: the window is never drawn smaller than
  // its base size.
  const bool wide = k <= 1.0f;
  // The panel grows with the factor until it meets the screen's margins: at 1.5 it asks for 1320
  // and gets less if the layout's width minus 40 is smaller.
  const float panelWidth =
      wide ? PANEL_SIZE.x
           : std::min(PANEL_SIZE.x * k, Engine::Screen::LAYOUT_WIDTH - 2.0f * SCREEN_MARGIN);
  const float panelHeight =
      wide ? PANEL_SIZE.y : Engine::Screen::LAYOUT_HEIGHT - 2.0f * SCREEN_MARGIN;
  r.panel->SetAnchoredPosition({0.0f, wide ? PANEL_Y : 0.0f});
  r.panel->SetSizeDelta({panelWidth, panelHeight});
  // The button's size as seen after scaling, 240 at a factor of 1.5. The header's arithmetic needs
  // this one, since the rectangle itself stays 160.
  const float closeSize = BUTTON_SIZE * (wide ? 1.0f : k);
  const Vector2 closeAt =
      wide ? Vector2{PANEL_SIZE.x * 0.5f - CLOSE_INSET, PANEL_SIZE.y * 0.5f - CLOSE_INSET}
           : Vector2{panelWidth * 0.5f - FRAME_INSET - closeSize * 0.5f,
                     panelHeight * 0.5f - FRAME_INSET - closeSize * 0.5f};
  r.close->SetAnchoredPosition(closeAt);
  // Scaled rather than resized, so that the face and icon inside grow along with the button.
  r.close->SetScale({wide ? 1.0f : k, wide ? 1.0f : k});
  // The title keeps to the room left of the close button.
  const float titleLeft = -panelWidth * 0.5f + FRAME_INSET;
  const float titleRight = closeAt.x - closeSize * 0.5f - HEADER_GAP;
  r.title->SetAnchoredPosition(wide ? Vector2{0.0f, TITLE_Y}
                                    : Vector2{(titleLeft + titleRight) * 0.5f, closeAt.y});
  r.title->SetScale({wide ? 1.0f : k, wide ? 1.0f : k});
  const float top = wide ? 0.0f : FRAME_INSET + closeSize + HEADER_GAP;
  const float side = wide ? 0.0f : FRAME_INSET;
  // The view is stretched over the panel, so its size is given as a difference. At a factor of
  // 1.5, top is 30 + 240 + 20 = 290 and side is 30: the height shrinks by 320, and the shift of
  // -130 on the next line leaves exactly 290 free above and 30 below.
  r.view->SetSizeDelta({-2.0f * side, -(top + side)});
  r.view->SetAnchoredPosition({0.0f, (side - top) * 0.5f});

  // The content is scaled by `k`, so its width is divided by `k` first to fill the view exactly. A
  // view 980 wide at a factor of 1.5 gives about 653 units, which the scale brings back to 980.
  const float width = wide ? PANEL_SIZE.x : (panelWidth - 2.0f * side) / k;
  const bool select = r.select->ActiveSelf();
  // Read on each call from the button's own state, which Build has set by then. Without the button
  // the column ends 220 units earlier, so there is no empty stretch to scroll through.
  const float h = wide ? PANEL_SIZE.y : select ? COLUMN_HEIGHT : COLUMN_HEIGHT_MENU;
  r.content->SetSizeDelta({width, h});
  // Puts the scroll back at the top; the last step of this function then brings the size button
  // into view again from there. That step has to stay after all the placing, as it works from the
  // new positions.
  r.content->SetAnchoredPosition({0.0f, 0.0f});
  r.content->SetScale({wide ? 1.0f : k, wide ? 1.0f : k});
  // Picks a row's y for the current layout. The skin label, for instance, gets 585 when wide and
  // 900 - 60 = 840 in the full column.
  const auto y = [&](float wideY, float columnY) { return wide ? wideY : FromTop(h, columnY); };

  r.skinLabel->SetAnchoredPosition({0.0f, y(SKIN_LABEL_Y, COLUMN_SKIN_LABEL)});
  r.skinFrame->SetAnchoredPosition({-70.0f, y(SKIN_Y, COLUMN_SKIN)});
  r.skinButton->SetAnchoredPosition({200.0f, y(SKIN_Y, COLUMN_SKIN)});
  r.volume->SetAnchoredPosition({0.0f, y(VOLUME_Y, COLUMN_VOLUME)});
  r.volume->SetSizeDelta({width, SLIDER_TOUCH_HEIGHT});
  r.volumeButton->SetAnchoredPosition({wide ? VOLUME_ICON_X : COLUMN_VOLUME_ICON_X, 0.0f});
  const float sliderLeft = wide ? SLIDER_LEFT : COLUMN_SLIDER_LEFT;
  const float sliderWidth = wide ? SLIDER_WIDTH : COLUMN_SLIDER_WIDTH;
  // The label and the slider share one middle and width in both layouts: -180 + 250 = 70 when
  // wide, -140 + 190 = 50 in the column.
  r.volumeLabel->SetAnchoredPosition({sliderLeft + sliderWidth * 0.5f, 0.0f});
  r.volumeLabel->SetSizeDelta({sliderWidth, SLIDER_TOUCH_HEIGHT});
  r.volumeSlider->SetAnchoredPosition({sliderLeft + sliderWidth * 0.5f, 0.0f});
  r.volumeSlider->SetSizeDelta({sliderWidth, SLIDER_HEIGHT});
  // The tuples hold pointers to the two channels, so the loop moves the real rectangles and both
  // rows follow the same rules.
  for (const auto& [channel, wideY, columnY] :
       {std::tuple{&r.music, MUSIC_Y, COLUMN_MUSIC},
        std::tuple{&r.effects, EFFECTS_Y, COLUMN_EFFECTS}}) {
    channel->row->SetAnchoredPosition({0.0f, y(wideY, columnY)});
    channel->row->SetSizeDelta({width, SLIDER_TOUCH_HEIGHT});
    channel->label->SetAnchoredPosition(wide ? Vector2{CHANNEL_LABEL_X, 0.0f}
                                             : Vector2{0.0f, COLUMN_CHANNEL_CAPTION_Y});
    // In the column the caption gets half the row's height and the full width, since the slider
    // takes the lower half instead of the right side.
    channel->label->SetSizeDelta(wide ? Vector2{300.0f, SLIDER_TOUCH_HEIGHT}
                                      : Vector2{width, SLIDER_TOUCH_HEIGHT * 0.5f});
    channel->slider->SetAnchoredPosition(
        wide ? Vector2{CHANNEL_SLIDER_LEFT + CHANNEL_SLIDER_WIDTH * 0.5f, 0.0f}
             : Vector2{0.0f, COLUMN_CHANNEL_SLIDER_Y});
    channel->slider->SetSizeDelta(
        {wide ? CHANNEL_SLIDER_WIDTH : COLUMN_CHANNEL_SLIDER_WIDTH, SLIDER_HEIGHT});
  }
  r.access(wide, y(ACCESS_Y, COLUMN_ACCESS));
  r.select->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, y(SELECT_Y, COLUMN_SELECT)});
  // A change of size comes from the window's own size button (a tap or the focus's press): it
  // stays in view.
  if (r.sizeButton->Object().ActiveInHierarchy()) r.scroll->ScrollIntoView(*r.sizeButton);
}

Engine::UiImage& Image(SceneObject& object, const char* sprite) {
  return UiKit::Image(object, sprite, PIXEL);
}

// A button of the window: the base image and the controller on the object, and the face (an
// icon, or an icon and a caption) as its first child, which sinks while held.
struct ButtonSpec {
  const char* name;
  const char* base;
  const char* pressed;
  Vector2 position;
  Vector2 size;
  int id;
  const char* action;
  bool playSE = true;
};

// Creates a button centred on `spec.position` in its parent and hands its face back through
// `face`. Callers draw on `*face` right after the call, so the builder callback has to run inside
// UiKit::Button, and it must not be kept for later because it captures the caller's variable by
// reference.
Common::ButtonController& Button(SceneObject& parent, const ButtonSpec& spec, SceneObject*& face) {
  SceneObject& object = parent.CreateChild(spec.name);
  UiLayout::Element(object, {0.5f, 0.5f}, spec.position, spec.size);
  auto& button = UiKit::Button(object, {spec.base, spec.pressed, BUTTON_PIXEL, PRESS_OFFSET},
                               spec.id, spec.action, [&face](SceneObject& built) {
                                 face = &built;
                                 UiLayout::Stretch(built);
                               });
  button.playSE = spec.playSE;
  return button;
}

Engine::UiImage& Icon(SceneObject& face, const char* sprite, Vector2 position = {}) {
  SceneObject& icon = face.CreateChild("Icon");
  UiLayout::Element(icon, {0.5f, 0.5f}, position, {FACE_SIZE, FACE_SIZE});
  auto& image = Image(icon, sprite);
  // The icon lies over its button, so it is taken out of the touch test and leaves the press to
  // the button.
  image.RaycastTarget = false;
  return image;
}

// Builds the master volume's row and fills in the AudioSettings component on its root. The
// loudspeaker button's object is returned through `iconObject`, for the focus and the layout.
// Build later looks up "VolumePanel" and "LabelText" by name.
Settings::AudioSettings& BuildVolumePanel(SceneObject& panel, SceneObject*& iconObject) {
  SceneObject& root = panel.CreateChild("VolumePanel");
  UiLayout::Element(root, {0.5f, 0.5f}, {0.0f, VOLUME_Y}, {PANEL_SIZE.x, SLIDER_TOUCH_HEIGHT});
  auto& audio = root.AddComponent<Settings::AudioSettings>();

  SceneObject* face = nullptr;
  auto& iconButton = Button(root,
                            {"VolumeButton",
                             "button",
                             "button_pressed",
                             {VOLUME_ICON_X, 0.0f},
                             {BUTTON_SIZE, BUTTON_SIZE},
                             SettingsCanvas::VOLUME_BUTTON_ID,
                             "volume"},
                            face);
  audio.volumeIcon = &Icon(*face, "icon_volume_2_light");
  audio.volumeIcon->SetColor(ICON_REST);
  for (const char* name :
       {"icon_volume_0_light", "icon_volume_1_light", "icon_volume_2_light", "icon_volume_3_light"})
    audio.volumeSprites.push_back(Engine::SpriteLibrary::Find(name));
  audio.volumeIconStrongColor = ICON_FLASH;
  // The lambda takes a plain pointer; the component sits on the root above the button, in the same
  // branch of the tree.
  Settings::AudioSettings* panelAudio = &audio;
  iconButton.onClick.push_back([panelAudio] { panelAudio->OnVolumeButton(); });
  iconObject = &iconButton.Object();

  SceneObject& label = root.CreateChild("LabelText");
  // The same place as the slider's below, so the caption and the unfolded bar take turns in one
  // spot rather than sitting side by side.
  UiLayout::Element(label, {0.5f, 0.5f}, {SLIDER_LEFT + SLIDER_WIDTH * 0.5f, 0.0f},
                    {SLIDER_WIDTH, SLIDER_TOUCH_HEIGHT});
  audio.labelText = &UiKit::Label(label, "settings.volume", 80.0f, Common::UiPalette::INK);

  // The slider: its own rectangle is the track; the bar unfolds from its left end, next to the
  // loudspeaker, and its invisible child widens the touch area to a finger's height.
  SceneObject& sliderObject = root.CreateChild("Slider");
  auto& sliderRect =
      UiLayout::Element(sliderObject, {0.5f, 0.5f}, {SLIDER_LEFT + SLIDER_WIDTH * 0.5f, 0.0f},
                        {SLIDER_WIDTH, SLIDER_HEIGHT});
  (void)sliderRect;
  auto& slider = sliderObject.AddComponent<Engine::UiSlider>();
  slider.MinValue = 0.0f;
  slider.MaxValue = 1.0f;
  audio.volumeSlider = &slider;

  SceneObject& back = sliderObject.CreateChild("Background");
  // The pivot on the left edge is what makes a change of width or scale start from the
  // loudspeaker's side; with a centred pivot the bar would open both ways.
  UiLayout::Stretch(back).SetPivot({0.0f, 0.5f});
  audio.sliderBack = &Image(back, "slider_bar");
  SceneObject& touch = back.CreateChild("TouchArea");
  // Added to the bar's own size: 48 + 102 = 150 high, and 42 wider, which is 21 beyond each end.
  // Being a child of the bar, it follows the bar's transform.
  UiLayout::Stretch(touch).SetSizeDelta({KNOB_SIZE * 0.5f, SLIDER_TOUCH_HEIGHT - SLIDER_HEIGHT});
  touch.AddComponent<Engine::UiImage>().SetColor(Engine::Color::Clear());

  SceneObject& fillObject = sliderObject.CreateChild("Fill");
  auto& fillRect = UiLayout::Stretch(fillObject);
  audio.fill = &Image(fillObject, "slider_fill");
  // The fill and the knob are left out of the touch test, so that touches on them go to the bar
  // and its touch area beneath.
  audio.fill->RaycastTarget = false;
  slider.FillRect = &fillRect;

  SceneObject& handleObject = sliderObject.CreateChild("Handle");
  auto& handleRect =
      UiLayout::Element(handleObject, {0.0f, 0.5f}, {0.0f, 0.0f}, {KNOB_SIZE, KNOB_SIZE});
  audio.handle = &Image(handleObject, "slider_knob");
  audio.handle->RaycastTarget = false;
  slider.HandleRect = &handleRect;

  SceneObject& minObject = sliderObject.CreateChild("MinText");
  // Hangs from the slider's lower left corner. The text's box, 60 high, covers 22 to 82 units
  // below the bar, which clears the knob's overhang of (84 - 48) / 2 = 18.
  UiLayout::Element(minObject, {0.0f, 0.0f}, {0.0f, -52.0f}, {160.0f, 60.0f});
  audio.minText = &UiKit::Label(minObject, "settings.min", 40.0f, SOFT_INK);
  SceneObject& maxObject = sliderObject.CreateChild("MaxText");
  UiLayout::Element(maxObject, {1.0f, 0.0f}, {0.0f, -52.0f}, {160.0f, 60.0f});
  audio.maxText = &UiKit::Label(maxObject, "settings.max", 40.0f, SOFT_INK);
  return audio;
}

// A channel's row: its caption and a slider of the master volume's look, always unfolded.
Settings::ChannelSlider& BuildChannelRow(SceneObject& panel, const std::string& name,
                                         const char* caption, float y,
                                         Common::Audio::AudioManager::Channel channel) {
  // The names are built from `name`, as in "MusicPanel" and "MusicSlider", but the caption is
  // "LabelText" in every row because Build finds it by that name.
  SceneObject& root = panel.CreateChild(name + "Panel");
  UiLayout::Element(root, {0.5f, 0.5f}, {0.0f, y}, {PANEL_SIZE.x, SLIDER_TOUCH_HEIGHT});
  auto& row = root.AddComponent<Settings::ChannelSlider>();
  row.channel = channel;

  SceneObject& label = root.CreateChild("LabelText");
  UiLayout::Element(label, {0.5f, 0.5f}, {CHANNEL_LABEL_X, 0.0f}, {300.0f, SLIDER_TOUCH_HEIGHT});
  UiKit::Label(label, caption, 56.0f, Common::UiPalette::INK);

  SceneObject& sliderObject = root.CreateChild(name + "Slider");
  UiLayout::Element(sliderObject, {0.5f, 0.5f},
                    {CHANNEL_SLIDER_LEFT + CHANNEL_SLIDER_WIDTH * 0.5f, 0.0f},
                    {CHANNEL_SLIDER_WIDTH, SLIDER_HEIGHT});
  auto& slider = sliderObject.AddComponent<Engine::UiSlider>();
  slider.MinValue = 0.0f;
  slider.MaxValue = 1.0f;
  row.slider = &slider;
  SceneObject& back = sliderObject.CreateChild("Background");
  UiLayout::Stretch(back);
  Image(back, "slider_bar");
  SceneObject& touch = back.CreateChild("TouchArea");
  UiLayout::Stretch(touch).SetSizeDelta({KNOB_SIZE * 0.5f, SLIDER_TOUCH_HEIGHT - SLIDER_HEIGHT});
  touch.AddComponent<Engine::UiImage>().SetColor(Engine::Color::Clear());
  SceneObject& fillObject = sliderObject.CreateChild("Fill");
  slider.FillRect = &UiLayout::Stretch(fillObject);
  Image(fillObject, "slider_fill").RaycastTarget = false;
  SceneObject& handleObject = sliderObject.CreateChild("Handle");
  slider.HandleRect =
      &UiLayout::Element(handleObject, {0.0f, 0.5f}, {0.0f, 0.0f}, {KNOB_SIZE, KNOB_SIZE});
  Image(handleObject, "slider_knob").RaycastTarget = false;
  return row;
}

}  // namespace

// Builds the window for the game or for the menus and returns its controller, which belongs to the
// canvas object made here. The order matters: the controls come first, then the controller and
// focus that point to them, and the scale callback last, once every rectangle is known.
Settings::SettingCanvasController& SettingsCanvas::Build(
    Game::Player::Skin::SkinManager& skinManager, Place place) {
  SceneObject& canvasObject = Engine::CreateObject("SettingsCanvas");
  canvasObject.AddComponent<Engine::Canvas>(SORT_ORDER);
  UiLayout::Stretch(canvasObject);

  SceneObject& window = canvasObject.CreateChild("SettingsWindow");
  UiLayout::Stretch(window);
  // The dimmed screen takes every touch, so nothing of the HUD or the pad reacts under it.
  SceneObject& dim = window.CreateChild("Dim");
  UiLayout::Stretch(dim);
  Image(dim, "dim").FillsWindow = true;

  Reflow reflow;
  SceneObject& panel = window.CreateChild("Panel");
  reflow.panel = &UiLayout::Element(panel, {0.5f, 0.5f}, {0.0f, PANEL_Y}, PANEL_SIZE);
  Image(panel, "panel");

  SceneObject& title = panel.CreateChild("Title");
  reflow.title = &UiLayout::Element(title, {0.5f, 0.5f}, {0.0f, TITLE_Y}, {560.0f, 140.0f});
  UiKit::Label(title, "settings.title", 96.0f, Common::UiPalette::INK);

  // The rows scroll in a view under the title (the whole panel at 100%); drags on its blank
  // parts scroll it too.
  SceneObject& view = panel.CreateChild("View");
  reflow.view = &UiLayout::Stretch(view);
  view.AddComponent<Engine::UiImage>().SetColor(Engine::Color::Clear());
  reflow.scroll = &view.AddComponent<Engine::ScrollArea>();
  SceneObject& content = view.CreateChild("Content");
  // Anchored and pivoted at the top middle, so scaling and changes of height extend the content
  // downwards and the first row stays under the header.
  reflow.content = &UiLayout::Element(content, {0.5f, 1.0f}, {}, PANEL_SIZE);
  reflow.content->SetPivot({0.5f, 1.0f});
  reflow.scroll->Content = reflow.content;

  SceneObject* face = nullptr;
  // A child of the panel, not of the scrolling content, so it stays in reach however far the rows
  // are scrolled.
  auto& close = Button(panel,
                       {"CloseButton",
                        "button_pink",
                        "button_pink_pressed",
                        {PANEL_SIZE.x * 0.5f - CLOSE_INSET, PANEL_SIZE.y * 0.5f - CLOSE_INSET},
                        {BUTTON_SIZE, BUTTON_SIZE},
                        CLOSE_BUTTON_ID,
                        "close"},
                       face);
  Icon(*face, "icon_close");
  reflow.close = close.Object().GetComponent<RectTransform>();

  SceneObject& skinLabel = content.CreateChild("SkinLabel");
  reflow.skinLabel =
      &UiLayout::Element(skinLabel, {0.5f, 0.5f}, {0.0f, SKIN_LABEL_Y}, {560.0f, 90.0f});
  UiKit::Label(skinLabel, "settings.skin", 64.0f, SOFT_INK);

  SceneObject& frame = content.CreateChild("SkinFrame");
  reflow.skinFrame =
      &UiLayout::Element(frame, {0.5f, 0.5f}, {-70.0f, SKIN_Y}, {SKIN_FRAME_SIZE, SKIN_FRAME_SIZE});
  Image(frame, "panel_dark");
  SceneObject& picture = frame.CreateChild("SkinImage");
  UiLayout::Element(picture, {0.5f, 0.5f}, {0.0f, 0.0f}, {SKIN_PICTURE_SIZE, SKIN_PICTURE_SIZE});
  auto& skinImage = Image(picture, "blob_thumb");
  skinImage.RaycastTarget = false;

  // The skin button plays its own press sound with the change of skin.
  auto& skinButton = Button(content,
                            {"SkinButton",
                             "button_green",
                             "button_green_pressed",
                             {200.0f, SKIN_Y},
                             {BUTTON_SIZE, BUTTON_SIZE},
                             SKIN_BUTTON_ID,
                             "skin",
                             false},
                            face);
  // `face` is one variable reused by each Button call, so a face must be drawn on before the next
  // button is made.
  Icon(*face, "icon_next");
  reflow.skinButton = skinButton.Object().GetComponent<RectTransform>();

  SceneObject* volumeButton = nullptr;
  Settings::AudioSettings& audio = BuildVolumePanel(content, volumeButton);
  Settings::ChannelSlider& music = BuildChannelRow(content, "Music", "settings.music", MUSIC_Y,
                                                   Common::Audio::AudioManager::Channel::Music);
  Settings::ChannelSlider& effects =
      BuildChannelRow(content, "Effects", "settings.effects", EFFECTS_Y,
                      Common::Audio::AudioManager::Channel::Effects);

  auto& select = Button(content,
                        {"SelectButton",
                         "button",
                         "button_pressed",
                         {0.0f, SELECT_Y},
                         SELECT_SIZE,
                         SELECT_BUTTON_ID,
                         "select"},
                        face);
  // The icon covers -224 to -136 and the caption's box -130 to 250, both within the button's half
  // width of 300.
  Icon(*face, "icon_select", {-180.0f, 0.0f});
  SceneObject& caption = face->CreateChild("Caption");
  UiLayout::Element(caption, {0.5f, 0.5f}, {60.0f, 0.0f}, {380.0f, BUTTON_SIZE});
  UiKit::Label(caption, "settings.stages", 72.0f, Common::UiPalette::INK);

  // It sits on the canvas object, outside the window it is given, so deactivating the window
  // doesn't deactivate the object that holds the controller.
  auto& controller = canvasObject.AddComponent<Settings::SettingCanvasController>();
  controller.settingsWindow = &window;
  controller.skinImage = &skinImage;
  controller.skinManager = &skinManager;
  controller.changeSkinButton = skinButton.Object().GetComponent<Engine::UiButton>();
  controller.isInGame = place == Place::Game;
  // The menus are a step away from stage select already: their window leads nowhere else.
  if (place == Place::Menu) select.Object().SetActive(false);
  Settings::SettingCanvasController* settings = &controller;
  close.onClick.push_back([settings] { settings->HideSettingsWindow(); });
  select.onClick.push_back([settings] { settings->OnStageSelectButton(); });

  // Top to bottom, the close button last: Escape and Backspace reach it at once anyway.
  auto& focus = Common::MenuFocus::Create(window, "SettingsFocus");
  focus.Add(skinButton.Object());
  focus.Add(*volumeButton);
  Settings::AudioSettings* panelAudio = &audio;
  // The last function tells the focus whether the slider is unfolded at the moment. The channel
  // rows below go without one, as their sliders are always shown.
  focus.AddAdjustable(
      audio.volumeSlider->Object(), [panelAudio](int step) { panelAudio->StepVolume(step); },
      [panelAudio] { return panelAudio->IsShowSlider(); });
  // Each lambda copies the row's pointer, not a reference to the loop's variable, and so stays
  // valid after the loop.
  for (Settings::ChannelSlider* row : {&music, &effects})
    focus.AddAdjustable(row->slider->Object(), [row](int step) { row->Step(step); });
  // Called between the sound rows and the last buttons because the order of adding is the focus's
  // order. It must also come before the search for "AccessRows/SizeButton" below, which relies on
  // the objects it creates under `content`.
  reflow.access = AccessRows::Build(content, ACCESS_Y, window, focus);
  focus.Add(select.Object());
  focus.Add(close.Object());

  // The results of these searches are used without a check, so renaming a child here or in a
  // helper has to be matched in its search.
  SceneObject& volumePanel = *content.FindChild("VolumePanel");
  reflow.volume = volumePanel.GetComponent<RectTransform>();
  reflow.volumeButton = volumeButton->GetComponent<RectTransform>();
  reflow.volumeLabel = volumePanel.FindChild("LabelText")->GetComponent<RectTransform>();
  reflow.volumeSlider = audio.volumeSlider->Object().GetComponent<RectTransform>();
  for (auto [row, channel] :
       {std::pair{&music, &reflow.music}, std::pair{&effects, &reflow.effects}}) {
    channel->row = row->Object().GetComponent<RectTransform>();
    channel->label = row->Object().FindChild("LabelText")->GetComponent<RectTransform>();
    channel->slider = row->slider->Object().GetComponent<RectTransform>();
  }
  reflow.select = &select.Object();
  reflow.sizeButton = content.FindChild("AccessRows/SizeButton")->GetComponent<RectTransform>();
  // The struct is captured by value because `reflow` ends with this function. The copy is taken
  // here, so a pointer set after this line would never reach PlaceWindow.
  window.AddComponent<Common::Access::UiSizeFollower>().OnScale(
      [reflow](float scale) { PlaceWindow(reflow, scale); });
  return controller;
}

}  // namespace Scenes
