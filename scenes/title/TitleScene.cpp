#include "scenes/title/TitleScene.h"

#include <algorithm>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/access/UiSizeGroup.h"
#include "engine/core/World.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/CustomStage.h"
#include "scenes/shared/MenuScreen.h"
#include "scenes/shared/MenuSettings.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleWidgets.h"
#include "screens/title/TitleUIController.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr int GROUND_ROWS = 2;
constexpr Vector2 TOP{0.5f, 1.0f};
constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr float LOGO_Y = -560.0f;
constexpr float LOGO_PIXEL_SCALE = 11.0f;
constexpr float PLAY_Y = -1070.0f;
constexpr Vector2 PLAY_SIZE{560.0f, 200.0f};
constexpr float MAKE_Y = -1300.0f;
constexpr float CREDITS_Y = -1480.0f;
constexpr Vector2 CREDITS_SIZE{560.0f, 150.0f};
constexpr float QUIT_Y = -1660.0f;
// The menu's top edge (its play button's) from the top edge at 100%; the logo's gap above it and
// the least it shrinks to at the largest size.
constexpr float MENU_TOP = -PLAY_Y - 100.0f;
constexpr float LOGO_GAP = 40.0f;
constexpr float LOGO_MIN_SCALE = 0.5f;
// Buttons that take themselves away (play) or only open and shut a window need no repeat lock.
constexpr std::int32_t UNLOCKED_ID = -10;

// Tall enough for the seven lines of the credits and the close button under them.
constexpr Vector2 PANEL_SIZE{900.0f, 1400.0f};
constexpr float PANEL_BORDER_SCALE = 6.0f;
constexpr float HEADER_Y = -150.0f;
constexpr float HEADER_PIXEL_SCALE = 10.0f;
constexpr float NAME_Y = -300.0f;
// The body hangs from its top edge, under the game's name.
constexpr float BODY_TOP = -400.0f;
constexpr Vector2 BODY_SIZE{780.0f, 640.0f};
constexpr float BODY_EM = 50.0f;
// The least room the body keeps from the panel's sides when the panel narrows.
constexpr float BODY_INSET = 30.0f;
constexpr float CLOSE_Y = 130.0f;
constexpr float GEAR_INSET = 140.0f;
constexpr Vector2 QUIT_PANEL_SIZE{760.0f, 560.0f};
constexpr Vector2 QUIT_BUTTON_SIZE{260.0f, 150.0f};
constexpr float QUIT_BUTTON_X = 170.0f;
constexpr float QUIT_BUTTON_Y = 140.0f;
constexpr Vector2 CLOSE_SIZE{440.0f, 150.0f};

SceneObject& BuildCreditWindow(SceneObject& canvas, Title::UI::TitleUIController& title) {
  SceneObject& window = canvas.CreateChild("CreditWindow");
  UiLayout::Stretch(window);
  // The dim takes every touch, so nothing behind the window reacts while it is open.
  UiKit::Image(window, "dim").FillsWindow = true;

  SceneObject& panel = window.CreateChild("Panel");
  Engine::RectTransform& panelRect = UiLayout::Element(panel, CENTRE, {0.0f, 0.0f}, PANEL_SIZE);
  UiKit::Image(panel, "panel", PANEL_BORDER_SCALE);
  auto& grow = panel.AddComponent<Common::Access::UiSizeGroup>();

  Engine::UiImage& header = TitleWidgets::Picture(panel, "Header", "logo_line", TOP,
                                                  {0.0f, HEADER_Y}, HEADER_PIXEL_SCALE);
  SceneObject& name = panel.CreateChild("GameName");
  Engine::RectTransform& nameRect =
      UiLayout::Element(name, TOP, {0.0f, NAME_Y}, {BODY_SIZE.x, 120.0f});
  UiKit::Label(name, "credits.name", 88.0f);
  SceneObject& body = panel.CreateChild("CreditText");
  Engine::RectTransform& bodyRect =
      UiLayout::Element(body, TOP, {0.0f, BODY_TOP - BODY_SIZE.y * 0.5f}, BODY_SIZE);
  // A larger interface: the panel is narrowed and shortened in its own units as far as the screen
  // needs for it to grow by the whole factor; the lines wrap to the narrower width, the picture
  // over them keeps inside it.
  {
    Engine::RectTransform* panelAt = &panelRect;
    Engine::RectTransform* headerAt = header.Object().GetComponent<Engine::RectTransform>();
    Engine::RectTransform* nameAt = &nameRect;
    Engine::RectTransform* bodyAt = &bodyRect;
    const float headerWidth = headerAt->SizeDelta().x;
    grow.Place = [panelAt, headerAt, nameAt, bodyAt, headerWidth](float scale) {
      const float room = Common::Access::UiSizeGroup::SCREEN_MARGIN * 2.0f;
      const Vector2 size{std::min(PANEL_SIZE.x, (Engine::Screen::LAYOUT_WIDTH - room) / scale),
                         std::min(PANEL_SIZE.y, (Engine::Screen::LAYOUT_HEIGHT - room) / scale)};
      panelAt->SetSizeDelta(size);
      const float bodyWidth = std::min(BODY_SIZE.x, size.x - 2.0f * BODY_INSET);
      const float bodyHeight = BODY_SIZE.y - (PANEL_SIZE.y - size.y);
      nameAt->SetSizeDelta({bodyWidth, 120.0f});
      bodyAt->SetSizeDelta({bodyWidth, bodyHeight});
      bodyAt->SetAnchoredPosition({0.0f, BODY_TOP - bodyHeight * 0.5f});
      const float fit = headerWidth > 0.0f ? std::min(1.0f, bodyWidth / headerWidth) : 1.0f;
      headerAt->SetScale({fit, fit});
      return scale;
    };
  }
  Engine::UiText& text = UiKit::Label(body, "credits.body", BODY_EM);
  Engine::TextStyle style = text.GetStyle();
  style.Wrap = true;
  style.AlignY = Engine::TextAlignY::Top;
  style.LineSpacing = 1.15f;
  text.SetStyle(style);

  TitleWidgets::ButtonLook closeLook;
  closeLook.icon = "icon_close";
  closeLook.iconSize = 80.0f;
  closeLook.label = "title.close";
  closeLook.labelSize = 64.0f;
  auto& close = TitleWidgets::Button(panel, "CloseButton", closeLook, {0.5f, 0.0f}, {0.0f, CLOSE_Y},
                                     CLOSE_SIZE, UNLOCKED_ID, TitleScene::CLOSE_ACTION);
  Title::UI::TitleUIController* controller = &title;
  close.onClick.push_back([controller] { controller->OnCloseCreditButton(); });
  Common::MenuFocus::Create(window, "CreditFocus").Add(close.Object());
  return window;
}

// The question Escape asks before the game ends: "Quit?", Yes and No, with No focused.
SceneObject& BuildQuitWindow(SceneObject& canvas, Title::UI::TitleUIController& title) {
  SceneObject& window = canvas.CreateChild("QuitWindow");
  UiLayout::Stretch(window);
  UiKit::Image(window, "dim").FillsWindow = true;
  SceneObject& panel = window.CreateChild("Panel");
  UiLayout::Element(panel, CENTRE, {0.0f, 0.0f}, QUIT_PANEL_SIZE);
  panel.AddComponent<Common::Access::UiSizeGroup>();
  UiKit::Image(panel, "panel", PANEL_BORDER_SCALE);
  SceneObject& question = panel.CreateChild("QuestionText");
  UiLayout::Element(question, TOP, {0.0f, -150.0f}, {QUIT_PANEL_SIZE.x, 140.0f});
  UiKit::Label(question, "title.quit_question", 104.0f);

  TitleWidgets::ButtonLook yesLook;
  yesLook.base = "button_pink";
  yesLook.pressed = "button_pink_pressed";
  yesLook.label = "title.yes";
  yesLook.labelSize = 72.0f;
  TitleWidgets::ButtonLook noLook;
  noLook.base = "button_green";
  noLook.pressed = "button_green_pressed";
  noLook.label = "title.no";
  noLook.labelSize = 72.0f;
  auto& yes = TitleWidgets::Button(panel, "YesButton", yesLook, {0.5f, 0.0f},
                                   {-QUIT_BUTTON_X, QUIT_BUTTON_Y}, QUIT_BUTTON_SIZE, UNLOCKED_ID,
                                   TitleScene::YES_ACTION);
  auto& no =
      TitleWidgets::Button(panel, "NoButton", noLook, {0.5f, 0.0f}, {QUIT_BUTTON_X, QUIT_BUTTON_Y},
                           QUIT_BUTTON_SIZE, UNLOCKED_ID, TitleScene::NO_ACTION);
  Title::UI::TitleUIController* controller = &title;
  yes.onClick.push_back([controller] { controller->OnQuitButton(); });
  no.onClick.push_back([controller] { controller->OnQuitNoButton(); });
  auto& focus = Common::MenuFocus::Create(window, "QuitFocus");
  focus.Add(yes.Object());
  focus.Add(no.Object());
  focus.SetFirst(no.Object());
  return window;
}

}  // namespace

void TitleScene::Build(Engine::World& world, const GameSceneOptions& options) {
  Game::GameManager::CustomStage::End();
  SceneObject& canvas = MenuScreen::Begin(world, "TitleCanvas", GROUND_ROWS, true);

  // The menu grows up from the bottom edge with the interface's size; the logo above it takes
  // what room is left between the top edge and the menu.
  auto& menuGroup = UiKit::SizeGroup(canvas, "Menu", {0.5f, 0.0f});
  SceneObject& menu = menuGroup.Object();
  auto& logoGroup = UiKit::SizeGroup(canvas, "LogoGroup", {0.5f, 1.0f});
  Engine::UiImage& logo = TitleWidgets::Picture(logoGroup.Object(), "Logo", "logo", TOP,
                                                {0.0f, LOGO_Y}, LOGO_PIXEL_SCALE);
  logoGroup.MinScale = LOGO_MIN_SCALE;
  {
    const Common::Access::UiSizeGroup* grown = &menuGroup;
    const Engine::RectTransform* logoRect = logo.Object().GetComponent<Engine::RectTransform>();
    logoGroup.Place = [grown, logoRect](float scale) {
      const float menuTop = Engine::Screen::LAYOUT_HEIGHT -
                            (Engine::Screen::LAYOUT_HEIGHT - MENU_TOP) * grown->Scale();
      const Engine::UiRect at = logoRect->LayoutRect();
      const float bottom = at.y + at.height;
      return bottom > 0.0f ? std::min(scale, (menuTop - LOGO_GAP) / bottom) : scale;
    };
  }

  TitleWidgets::ButtonLook playLook;
  playLook.base = "button_green";
  playLook.pressed = "button_green_pressed";
  playLook.icon = "icon_play";
  playLook.iconSize = 112.0f;
  playLook.label = "title.play";
  playLook.labelSize = 96.0f;
  playLook.pressOffset = 14.0f;
  auto& play = TitleWidgets::Button(menu, "PlayButton", playLook, TOP, {0.0f, PLAY_Y}, PLAY_SIZE,
                                    UNLOCKED_ID, PLAY_ACTION);
  // The screen plays the click sound of play itself, as it leaves; the button stays quiet.
  play.playSE = false;

  TitleWidgets::ButtonLook makeLook;
  makeLook.base = "button_orange";
  makeLook.pressed = "button_orange_pressed";
  makeLook.icon = "icon_star";
  makeLook.iconSize = 80.0f;
  makeLook.label = "title.make";
  makeLook.labelSize = 64.0f;
  auto& make = TitleWidgets::Button(menu, "MakeButton", makeLook, TOP, {0.0f, MAKE_Y}, CREDITS_SIZE,
                                    UNLOCKED_ID, MAKE_ACTION);

  TitleWidgets::ButtonLook creditsLook;
  creditsLook.icon = "icon_info";
  creditsLook.iconSize = 80.0f;
  creditsLook.label = "title.credits";
  creditsLook.labelSize = 64.0f;
  auto& credits = TitleWidgets::Button(menu, "CreditButton", creditsLook, TOP, {0.0f, CREDITS_Y},
                                       CREDITS_SIZE, UNLOCKED_ID, CREDITS_ACTION);

  auto& title = canvas.AddComponent<Title::UI::TitleUIController>();
  Title::UI::TitleUIController* controller = &title;
  // The gear before the windows, so that their dim covers it too.
  SceneObject& gear =
      MenuSettings::Build(canvas, options, {1.0f, 1.0f}, {-GEAR_INSET, -GEAR_INSET},
                          [controller](bool open) { controller->SetSettingsOpen(open); });
  auto& focus = Common::MenuFocus::Create(canvas, "TitleFocus");
  focus.Add(play.Object());
  focus.Add(make.Object());
  focus.Add(credits.Object());
  if (Engine::Runtime::Current().GetPlatform().CanQuit()) {
    TitleWidgets::ButtonLook quitLook = creditsLook;
    quitLook.icon = "icon_close";
    quitLook.label = "title.quit";
    auto& quit = TitleWidgets::Button(menu, "QuitButton", quitLook, TOP, {0.0f, QUIT_Y},
                                      CREDITS_SIZE, UNLOCKED_ID, QUIT_ACTION);
    quit.onClick.push_back([controller] { controller->OnQuitButton(); });
    title.quitButtonObj = &quit.Object();
    focus.Add(quit.Object());
    title.quitWindow = &BuildQuitWindow(canvas, title);
  }

  focus.Add(gear);
  title.gearButtonObj = &gear;
  SceneObject& window = BuildCreditWindow(canvas, title);
  title.logoImage = &logo;
  title.playButton = play.Object().GetComponent<Engine::UiButton>();
  title.creditWindow = &window;
  title.creditButtonObj = &credits.Object();
  title.makeButtonObj = &make.Object();
  make.onClick.push_back([controller] { controller->OnMakeButton(); });
  credits.onClick.push_back([controller] { controller->OnCreditButton(); });
}

void TitleScene::Register(Engine::SceneManager& scenes, const GameSceneOptions& options) {
  scenes.RegisterScene(NAME, [options](Engine::World& world) { Build(world, options); });
}

}  // namespace Scenes
