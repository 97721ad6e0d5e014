#include "scenes/select/SelectScene.h"

#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/CustomStage.h"
#include "game/stage/StageDataHolder.h"
#include "scenes/select/StageButtonTemplate.h"
#include "scenes/shared/GameSceneOptions.h"
#include "scenes/shared/MenuScreen.h"
#include "scenes/shared/MenuSettings.h"
#include "scenes/shared/StageCatalogue.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleBackdrop.h"
#include "scenes/title/TitleWidgets.h"
#include "screens/select/GridLayouter.h"
#include "screens/select/SelectUIController.h"
#include "screens/select/StageButtonController.h"
#include "screens/select/StageButtonManager.h"
#include "screens/select/StageCursor.h"
#include "screens/select/WorldTabs.h"
#include "screens/select/YourStagesWindow.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr int GROUND_ROWS = 1;
constexpr float BAR_Y = -140.0f;
constexpr float GEAR_INSET = 110.0f;
constexpr float BACK_X = 140.0f;
constexpr Vector2 BACK_SIZE{170.0f, 170.0f};
constexpr float CAPTION_SIZE = 88.0f;
constexpr float GRID_BOTTOM_GAP = 40.0f;
constexpr float TOTAL_Y = -240.0f;
constexpr float TOTAL_HEIGHT = 64.0f;

constexpr float TABS_HEIGHT = 160.0f;
constexpr float TAB_WIDTH = 360.0f;
constexpr float TAB_GAP = 40.0f;
constexpr float TAB_LABEL_SIZE = 60.0f;
constexpr int TAB_BUTTON_ID = 30;

// The view between the top bar (and the tabs, `tabs` high) and the ground: the full width of the
// grid, centred.
Engine::RectTransform& BuildView(SceneObject& view, float tabs) {
  auto& rect = view.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  const float top = SelectScene::GRID_TOP + tabs;
  const float bottom = TitleBackdrop::GroundTop(GROUND_ROWS) + GRID_BOTTOM_GAP;
  rect.SetSizeDelta({SelectScene::GRID_WIDTH, -(top + bottom)});
  rect.SetAnchoredPosition({0.0f, (bottom - top) * 0.5f});
  return rect;
}

// One tab per world, each a button bound to "world N".
void BuildTabs(SceneObject& canvas, Select::StageButtonManager& manager, int worlds) {
  SceneObject& row = canvas.CreateChild("WorldTabs");
  UiLayout::Stretch(row);
  auto& tabs = row.AddComponent<Select::WorldTabs>();
  tabs.manager = &manager;
  const float width =
      static_cast<float>(worlds) * TAB_WIDTH + static_cast<float>(worlds - 1) * TAB_GAP;
  for (int w = 0; w < worlds; ++w) {
    TitleWidgets::ButtonLook look;
    look.label = "WORLD " + std::to_string(w + 1);
    look.labelSize = TAB_LABEL_SIZE;
    const float x =
        -width * 0.5f + TAB_WIDTH * 0.5f + static_cast<float>(w) * (TAB_WIDTH + TAB_GAP);
    const std::string action = "world " + std::to_string(w + 1);
    auto& tab =
        TitleWidgets::Button(row, "WorldTab" + std::to_string(w + 1), look, {0.5f, 1.0f},
                             {x, -SelectScene::GRID_TOP - TABS_HEIGHT * 0.5f + 20.0f},
                             {TAB_WIDTH, TABS_HEIGHT - 40.0f}, TAB_BUTTON_ID + w, action.c_str());
    Select::WorldTabs* owner = &tabs;
    tab.onClick.push_back([owner, w] { owner->OnTab(w); });
    tabs.labels.push_back(tab.Object().GetComponentInChildren<Engine::UiText>());
  }
}

// The grid's container: as wide as the view, hanging from its top edge; the grid sets its height.
Engine::RectTransform& BuildContent(SceneObject& content) {
  auto& rect = content.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

constexpr Engine::Vector2 WINDOW_SIZE{960.0f, 1400.0f};
constexpr float ROW_TOP = -250.0f;
constexpr float ROW_STEP = 170.0f;
constexpr Engine::Vector2 ROW_BUTTON{200.0f, 130.0f};
// Window buttons neither lock nor are locked.
constexpr std::int32_t WINDOW_BUTTON_ID = -30;

Common::ButtonController& WindowButton(SceneObject& parent, const std::string& name,
                                       const std::string& label, Vector2 anchor, Vector2 position,
                                       Vector2 size, const std::string& action) {
  TitleWidgets::ButtonLook look;
  look.label = label;
  look.labelSize = 48.0f;
  look.pressOffset = 8.0f;
  auto& button =
      TitleWidgets::Button(parent, name, look, anchor, position, size, WINDOW_BUTTON_ID, nullptr);
  button.action = action;
  return button;
}

void BuildYourStages(SceneObject& canvas, SceneObject& cursor) {
  auto& stages = canvas.AddComponent<Select::YourStagesWindow>();
  Select::YourStagesWindow* controller = &stages;
  // The button that opens the window lies under it, dimmed with the rest of the screen.
  TitleWidgets::ButtonLook look;
  look.icon = "icon_star";
  look.iconSize = 96.0f;
  auto& open = TitleWidgets::Button(canvas, "YourStagesButton", look, {1.0f, 1.0f},
                                    {-BACK_X, BAR_Y}, BACK_SIZE, WINDOW_BUTTON_ID, nullptr);
  open.action = SelectScene::YOUR_STAGES_ACTION;
  SceneObject& label = canvas.CreateChild("YourStagesLabel");
  UiLayout::Element(label, {1.0f, 1.0f}, {-BACK_X, BAR_Y - 112.0f}, {260.0f, 44.0f});
  UiKit::Label(label, "your.caption", 36.0f);
  open.onClick.push_back([controller] { controller->Open(); });
  SceneObject& window = canvas.CreateChild("YourStagesWindow");
  UiLayout::Stretch(window);
  UiKit::Image(window, "dim").FillsWindow = true;
  SceneObject& panel = window.CreateChild("Panel");
  UiLayout::Element(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, WINDOW_SIZE);
  UiKit::Image(panel, "panel", 6.0f);
  SceneObject& caption = panel.CreateChild("Caption");
  UiLayout::Element(caption, {0.5f, 1.0f}, {0.0f, -110.0f}, {860.0f, 110.0f});
  UiKit::Label(caption, "your.caption", 76.0f);
  auto& focus = Common::MenuFocus::Create(window, "YourStagesFocus");
  for (int row = 0; row < Select::YourStagesWindow::ROWS; ++row) {
    SceneObject& line = panel.CreateChild("Row" + std::to_string(row + 1));
    UiLayout::Element(line, {0.5f, 1.0f}, {0.0f, ROW_TOP - ROW_STEP * static_cast<float>(row)},
                      {880.0f, 150.0f});
    SceneObject& name = line.CreateChild("Name");
    // The longest name a stage can have still fits, set a little smaller.
    UiLayout::Element(name, {0.0f, 0.5f}, {222.0f, 18.0f}, {440.0f, 70.0f});
    Engine::UiText& nameText = UiKit::Text(name, "", 48.0f);
    Engine::TextStyle nameStyle = nameText.GetStyle();
    nameStyle.ShrinkToFit = true;
    nameText.SetStyle(nameStyle);
    stages.names.push_back(&nameText);
    SceneObject& best = line.CreateChild("Best");
    UiLayout::Element(best, {0.0f, 0.5f}, {222.0f, -40.0f}, {440.0f, 50.0f});
    stages.bests.push_back(&UiKit::Text(best, "", 36.0f));
    const std::string n = std::to_string(row + 1);
    auto& play = WindowButton(line, "PlayButton", "your.play", {1.0f, 0.5f}, {-330.0f, 0.0f},
                              ROW_BUTTON, "your play " + n);
    play.onClick.push_back([controller, row] { controller->PlayRow(row); });
    auto& edit = WindowButton(line, "EditButton", "your.edit", {1.0f, 0.5f}, {-110.0f, 0.0f},
                              ROW_BUTTON, "your edit " + n);
    edit.onClick.push_back([controller, row] { controller->EditRow(row); });
    focus.Add(play.Object());
    focus.Add(edit.Object());
    stages.rows.push_back(&line);
  }
  SceneObject& message = panel.CreateChild("Message");
  // Two lines between a full page and the buttons.
  UiLayout::Element(message, {0.5f, 0.0f}, {0.0f, 285.0f}, {860.0f, 110.0f});
  Engine::UiText& text = UiKit::Text(message, "", 36.0f);
  Engine::TextStyle style = text.GetStyle();
  style.Wrap = true;
  text.SetStyle(style);
  stages.messageText = &text;
  auto& prev = WindowButton(panel, "PrevButton", "<", {0.5f, 0.0f}, {-330.0f, 150.0f},
                            {150.0f, 130.0f}, "your prev");
  prev.onClick.push_back([controller] { controller->Page(-1); });
  auto& close = WindowButton(panel, "CloseButton", "title.close", {0.5f, 0.0f}, {0.0f, 150.0f},
                             {360.0f, 130.0f}, "close");
  close.onClick.push_back([controller] { controller->Close(); });
  auto& next = WindowButton(panel, "NextButton", ">", {0.5f, 0.0f}, {330.0f, 150.0f},
                            {150.0f, 130.0f}, "your next");
  next.onClick.push_back([controller] { controller->Page(1); });
  focus.Add(prev.Object());
  focus.Add(close.Object());
  focus.Add(next.Object());
  stages.prevButton = &prev.Object();
  stages.nextButton = &next.Object();
  stages.window = &window;
  stages.stageCursor = &cursor;
}

}  // namespace

void SelectScene::Build(Engine::World& world, const GameSceneOptions& options) {
  // A stage from outside the catalogue is over once the stages are chosen from again.
  Game::GameManager::CustomStage::End();
  SceneObject& canvas = MenuScreen::Begin(world, "SelectCanvas", GROUND_ROWS, false);

  std::vector<std::string> errors;
  const Game::Stage::StageDataHolder* holder = StageCatalogue::Get(options, &errors);
  for (const std::string& error : errors) Engine::Log::Error("stages: " + error);

  auto& select = canvas.AddComponent<Select::UI::SelectUIController>();

  SceneObject& caption = canvas.CreateChild("Caption");
  UiLayout::Element(caption, {0.5f, 1.0f}, {0.0f, BAR_Y}, {700.0f, 140.0f});
  UiKit::Label(caption, "select.caption", CAPTION_SIZE);

  TitleWidgets::ButtonLook backLook;
  backLook.icon = "icon_back";
  backLook.iconSize = 96.0f;
  auto& back = TitleWidgets::Button(canvas, "BackButton", backLook, {0.0f, 1.0f}, {BACK_X, BAR_Y},
                                    BACK_SIZE, BACK_BUTTON_ID, BACK_ACTION);
  Select::UI::SelectUIController* controller = &select;
  back.onClick.push_back([controller] { controller->OnTitleButton(); });

  // The stars earned over all stages, under the caption: a star and "31 / 54".
  SceneObject& total = canvas.CreateChild("StarTotal");
  UiLayout::Element(total, {0.5f, 1.0f}, {0.0f, TOTAL_Y}, {440.0f, TOTAL_HEIGHT});
  SceneObject& totalStar = total.CreateChild("Star");
  UiLayout::Element(totalStar, {0.0f, 0.5f}, {TOTAL_HEIGHT * 0.5f + 80.0f, 0.0f},
                    {TOTAL_HEIGHT, TOTAL_HEIGHT});
  Engine::UiImage& totalStarImage = UiKit::Image(totalStar, "icon_star_light");
  totalStarImage.SetColor(Select::StageButtonController::LIT_STAR);
  totalStarImage.RaycastTarget = false;
  SceneObject& totalLine = total.CreateChild("TotalText");
  UiLayout::Element(totalLine, {0.5f, 0.5f}, {TOTAL_HEIGHT * 0.5f + 10.0f, 0.0f},
                    {320.0f, TOTAL_HEIGHT});
  Engine::UiText& totalText = UiKit::Text(totalLine, "0 / 0", 56.0f);

  // With more than one world, a row of tabs sits between the caption and the grid.
  const int worlds = holder ? holder->WorldCount() : 1;
  SceneObject& view = canvas.CreateChild("StageView");
  BuildView(view, worlds > 1 ? TABS_HEIGHT : 0.0f);
  SceneObject& content = view.CreateChild("StageButtons");
  auto& contentRect = BuildContent(content);
  auto& scroll = view.AddComponent<Engine::ScrollArea>();
  scroll.Content = &contentRect;
  auto& grid = content.AddComponent<Select::UI::GridLayouter>();
  grid.minCellWidth = GRID_MIN_CELL;
  grid.spacing = {GRID_SPACING, GRID_SPACING};
  grid.paddingBottom = GRID_PADDING_BOTTOM;
  grid.autoLayout = true;

  auto& manager = canvas.AddComponent<Select::StageButtonManager>();
  manager.holder = holder;
  manager.stageButtonTemplate = StageButtonTemplate::Create();
  manager.stageButtonParent = &content.GetTransform();
  manager.backButtonObj = &back.Object();
  manager.totalText = &totalText;
  Select::StageCursor& cursor = Select::StageCursor::Create(canvas, manager, grid, &scroll);
  // The tabs belong to the screen: the windows below open over them.
  if (worlds > 1) BuildTabs(canvas, manager, worlds);
  BuildYourStages(canvas, cursor.Object());
  // While the settings window is open, the keys and the back button are its own. Its gear sits
  // in the corner under the grid, the top bar's corners being back and your stages.
  Engine::SceneObject* backObject = &back.Object();
  Select::StageCursor* stageCursor = &cursor;
  MenuSettings::Build(canvas, options, {1.0f, 0.0f}, {-GEAR_INSET, GEAR_INSET},
                      [backObject, stageCursor](bool open) {
                        backObject->SetActive(!open);
                        stageCursor->SetEnabled(!open);
                      });
}

void SelectScene::Register(Engine::SceneManager& scenes, const GameSceneOptions& options) {
  scenes.RegisterScene(NAME, [options](Engine::World& world) { Build(world, options); });
}

}  // namespace Scenes
