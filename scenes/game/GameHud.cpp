#include "scenes/game/GameHud.h"

#include <array>
#include <string>

#include "common/ButtonController.h"
#include "common/UiPalette.h"
#include "common/access/UiSizeFollower.h"
#include "engine/core/Objects.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/input/InputListener.h"
#include "game/ui/GameUIController.h"
#include "game/ui/InputHintStrip.h"
#include "scenes/game/HudLayout.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"

namespace Scenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

constexpr float PAD_FACE_SIZE = 120.0f;
constexpr float PAD_PRESS_OFFSET = 14.0f;
constexpr float HUD_FACE_SIZE = 84.0f;
constexpr float HUD_PRESS_OFFSET = 10.0f;
// The two hint lines sit in the strip under the pad's buttons, in the HUD's own ink: readable
// on the pale sky at a phone's size (20 px letters at 540 x 960).
constexpr float HINTS_Y = 64.0f;
constexpr float HINTS_WIDTH = 1060.0f;
constexpr float HINTS_HEIGHT = 100.0f;

struct ButtonLook {
  const char* base;
  const char* pressed;
  const char* icon;
  float faceSize;
  float pressOffset;
};

// A button: the base image and the controller on the object, the icon as its first child (the
// face that sinks while held).
Common::ButtonController& Button(SceneObject& parent, const char* name, const ButtonLook& look,
                                 RectTransform*& rect, Vector2 anchor, Vector2 position, float size,
                                 int id, const char* action) {
  SceneObject& object = parent.CreateChild(name);
  rect = &UiLayout::Element(object, anchor, position, {size, size});
  return UiKit::Button(
      object, {look.base, look.pressed, 1.0f, look.pressOffset}, id, action,
      [&look](SceneObject& face) {
        UiLayout::Element(face, {0.5f, 0.5f}, {0.0f, 0.0f}, {look.faceSize, look.faceSize});
        UiKit::Image(face, look.icon).RaycastTarget = false;
      });
}

// What the HUD lays anew at each interface size.
struct Arranged {
  std::array<RectTransform*, 3> left{};
  std::array<RectTransform*, 2> right{};
  RectTransform* stage = nullptr;
  RectTransform* moves = nullptr;
  RectTransform* deadEnd = nullptr;
  std::array<RectTransform*, 4> pad{};
  RectTransform* hints = nullptr;
};

void Arrange(const Arranged& parts, const HudLayout& layout) {
  const Vector2 hudSize{layout.HudButtonSize, layout.HudButtonSize};
  for (std::size_t i = 0; i < parts.left.size(); ++i) {
    parts.left[i]->SetAnchoredPosition({layout.LeftX[i], -layout.HudButtonTop});
    parts.left[i]->SetSizeDelta(hudSize);
  }
  for (std::size_t i = 0; i < parts.right.size(); ++i) {
    parts.right[i]->SetAnchoredPosition({layout.RightX[i], -layout.HudButtonTop});
    parts.right[i]->SetSizeDelta(hudSize);
  }
  parts.stage->SetAnchoredPosition({layout.StageCaptionX, -layout.CaptionTop});
  parts.stage->SetSizeDelta({layout.StageCaptionWidth, layout.CaptionHeight});
  parts.moves->SetAnchoredPosition({layout.MovesX, -layout.CaptionTop});
  parts.moves->SetSizeDelta({layout.MovesWidth, layout.CaptionHeight});
  parts.deadEnd->SetAnchoredPosition({0.0f, -layout.CaptionTop});
  parts.deadEnd->SetSizeDelta({layout.DeadEndWidth, parts.deadEnd->SizeDelta().y});
  for (std::size_t i = 0; i < parts.pad.size(); ++i) {
    parts.pad[i]->SetAnchoredPosition({layout.PadX[i], layout.PadButtonY});
    parts.pad[i]->SetSizeDelta({layout.PadButtonSize, layout.PadButtonSize});
  }
  parts.hints->SetSizeDelta({layout.HintsWidth, parts.hints->SizeDelta().y});
}

}  // namespace

Game::Input::InputListener& GameHud::Build() {
  SceneObject& canvasObject = Engine::CreateObject("GameCanvas");
  canvasObject.AddComponent<Engine::Canvas>();
  UiLayout::Stretch(canvasObject);

  // The caption line under the HUD buttons: the stage under the left group, the moves under
  // the right one.
  // Built at the classic layout; the size's own follows as the canvas starts.
  const HudLayout classic = HudLayout::For(1.0f);
  Arranged arranged;
  SceneObject& caption = canvasObject.CreateChild("StageNoText");
  arranged.stage = &UiLayout::Element(caption, {0.0f, 1.0f}, {classic.StageCaptionX, -CAPTION_TOP},
                                      {classic.StageCaptionWidth, CAPTION_HEIGHT});
  Engine::UiText& stageNoText =
      UiKit::Label(caption, "hud.stage", 68.0f, Common::UiPalette::INK, {{"n", ""}});
  // "MOVES 12 / PAR 10" at its longest, ending where the settings button ends.
  SceneObject& moves = canvasObject.CreateChild("MoveText");
  arranged.moves = &UiLayout::Element(moves, {1.0f, 1.0f}, {classic.MovesX, -CAPTION_TOP},
                                      {classic.MovesWidth, CAPTION_HEIGHT});
  Engine::UiText& moveText =
      UiKit::Label(moves, "hud.moves", 60.0f, Common::UiPalette::INK, {{"n", "0"}});
  Engine::TextStyle movesStyle = moveText.GetStyle();
  movesStyle.AlignX = Engine::TextAlignX::Right;
  moveText.SetStyle(movesStyle);

  const ButtonLook hudLook{"button", "button_pressed", "", HUD_FACE_SIZE, HUD_PRESS_OFFSET};
  RectTransform* retryRect = nullptr;
  RectTransform* settingsRect = nullptr;
  RectTransform* selectRect = nullptr;
  ButtonLook retryLook = hudLook;
  retryLook.icon = "icon_retry";
  ButtonLook selectLook = hudLook;
  selectLook.icon = "icon_select";
  ButtonLook settingsLook = hudLook;
  settingsLook.icon = "icon_settings";
  ButtonLook undoLook = hudLook;
  undoLook.icon = "icon_undo";
  ButtonLook hintLook = hudLook;
  hintLook.icon = "icon_hint";
  RectTransform* undoRect = nullptr;
  RectTransform* hintRect = nullptr;
  auto& retry = Button(canvasObject, "RetryButton", retryLook, retryRect, {0.0f, 1.0f},
                       {HUD_LEFT_X[0], -HUD_BUTTON_TOP}, HUD_BUTTON_SIZE, RETRY_BUTTON_ID, "retry");
  auto& undo = Button(canvasObject, "UndoButton", undoLook, undoRect, {0.0f, 1.0f},
                      {HUD_LEFT_X[1], -HUD_BUTTON_TOP}, HUD_BUTTON_SIZE, UNDO_BUTTON_ID, "undo");
  // Undo sounds only when it is taken ("undo"); a refused one stays silent.
  undo.playSE = false;
  undo.Object().AddComponent<Engine::GroupFader>();
  auto& hint = Button(canvasObject, "HintButton", hintLook, hintRect, {0.0f, 1.0f},
                      {HUD_LEFT_X[2], -HUD_BUTTON_TOP}, HUD_BUTTON_SIZE, HINT_BUTTON_ID, "hint");
  auto& select =
      Button(canvasObject, "SelectButton", selectLook, selectRect, {1.0f, 1.0f},
             {classic.RightX[0], -HUD_BUTTON_TOP}, HUD_BUTTON_SIZE, SELECT_BUTTON_ID, "select");
  auto& settings =
      Button(canvasObject, "SettingsButton", settingsLook, settingsRect, {1.0f, 1.0f},
             {classic.RightX[1], -HUD_BUTTON_TOP}, HUD_BUTTON_SIZE, SETTINGS_BUTTON_ID, "settings");

  arranged.left = {retryRect, undoRect, hintRect};
  arranged.right = {selectRect, settingsRect};

  // The pad along the bottom edge.
  SceneObject& pad = canvasObject.CreateChild("Pad");
  UiLayout::Stretch(pad);
  const char* padNames[4] = {"LeftButton", "RightButton", "CloneButton", "SwitchButton"};
  const char* padIcons[4] = {"icon_left", "icon_right", "icon_clone", "icon_switch"};
  const char* padActions[4] = {"left", "right", "clone", "switch"};
  Common::ButtonController* padButtons[4] = {};
  for (int i = 0; i < 4; ++i) {
    const ButtonLook look{"pad_button", "pad_button_pressed", padIcons[i], PAD_FACE_SIZE,
                          PAD_PRESS_OFFSET};
    RectTransform* rect = nullptr;
    padButtons[i] =
        &Button(pad, padNames[i], look, rect, {0.0f, 0.0f}, {PAD_BUTTON_X[i], PAD_BUTTON_Y},
                PAD_BUTTON_SIZE, PAD_BUTTON_IDS[i], padActions[i]);
    arranged.pad[static_cast<std::size_t>(i)] = rect;
    padButtons[i]->Object().AddComponent<Engine::GroupFader>().Alpha = 0.9f;
  }

  // The hints for keys and buttons under the pad, shown and hidden with it.
  SceneObject& hints = pad.CreateChild("InputHints");
  arranged.hints =
      &UiLayout::Element(hints, {0.5f, 0.0f}, {0.0f, HINTS_Y}, {HINTS_WIDTH, HINTS_HEIGHT});
  SceneObject& hintText = hints.CreateChild("Text");
  UiLayout::Stretch(hintText);
  Engine::UiText& hintLines = UiKit::Text(
      hintText, Game::UI::InputHintStrip::Hints(false, true, true), HINTS_EM, HINTS_INK);
  Engine::TextStyle hintStyle = hintLines.GetStyle();
  hintStyle.LineSpacing = 1.05f;
  hintStyle.ShrinkToFit = true;
  hintLines.SetStyle(hintStyle);
  hints.AddComponent<Game::UI::InputHintStrip>().text = &hintLines;

  // The dead-end prompt: one line on a plate in the caption line's place (the captions step
  // aside while it shows), the one band of the screen that no stage and no tutorial board
  // reaches.
  SceneObject& deadEnd = canvasObject.CreateChild("DeadEndPrompt");
  arranged.deadEnd = &UiLayout::Element(deadEnd, {0.5f, 1.0f}, {0.0f, -CAPTION_TOP},
                                        {classic.DeadEndWidth, classic.DeadEndHeight});
  auto& plate = UiKit::Image(deadEnd, "panel_dark", 6.0f);
  plate.RaycastTarget = false;
  SceneObject& deadEndLine = deadEnd.CreateChild("DeadEndText");
  UiLayout::Stretch(deadEndLine);
  Engine::UiText& deadEndText =
      UiKit::Label(deadEndLine, "hud.dead_end", 56.0f, Common::UiPalette::CREAM);
  deadEnd.SetActive(false);

  // The overlay of a retry, over everything else.
  SceneObject& retryScreen = canvasObject.CreateChild("RetryScreen");
  UiLayout::Stretch(retryScreen);
  auto& dim = UiKit::Image(retryScreen, "dim");
  dim.SetColor({1.0f, 1.0f, 1.0f, 0.35f});
  dim.FillsWindow = true;
  SceneObject& retryText = retryScreen.CreateChild("RetryText");
  UiLayout::Element(retryText, {0.5f, 0.5f}, {0.0f, 120.0f}, {800.0f, 200.0f});
  auto& retryTextGroup = retryText.AddComponent<Engine::GroupFader>();
  UiKit::Label(retryText, "hud.retry", 140.0f, Common::UiPalette::WHITE);

  // The listener sits on its own object: the HUD hides the pad's object when it is created.
  SceneObject& listenerObject = canvasObject.CreateChild("InputListener");
  auto& listener = listenerObject.AddComponent<Game::Input::InputListener>();
  for (int i = 0; i < 4; ++i) listener.buttons[static_cast<std::size_t>(i)] = padButtons[i];
  listener.buttonParentObj = &pad;

  auto& hud = canvasObject.AddComponent<Game::UI::GameUIController>();
  hud.stageNoText = &stageNoText;
  hud.retryTextGroup = &retryTextGroup;
  hud.retryScreen = &retryScreen;
  hud.retryButton = retryRect;
  hud.settingsButton = settingsRect;
  hud.inputListener = &listener;
  hud.undoButton = undoRect;
  hud.hintButton = hintRect;
  hud.moveText = &moveText;
  hud.deadEndObject = &deadEnd;
  hud.deadEndText = &deadEndText;
  Game::UI::GameUIController* controller = &hud;
  retry.onClick.push_back([controller] { controller->OnRetryButton(); });
  undo.onClick.push_back([controller] { controller->OnUndoButton(); });
  hint.onClick.push_back([controller] { controller->OnHintButton(); });
  settings.onClick.push_back([controller] { controller->OnSettingsButton(); });
  // A press that cannot open the window makes no sound either.
  settings.SetSoundGate([] { return Game::UI::GameUIController::CanOpenSettings(); });
  select.onClick.push_back([controller] { controller->OnSelectButton(); });

  // At a larger interface size the rows reflow to the canvas's narrower width.
  canvasObject.AddComponent<Common::Access::UiSizeFollower>().OnScale(
      [arranged](float scale) { Arrange(arranged, HudLayout::For(scale)); });
  return listener;
}

}  // namespace Scenes
