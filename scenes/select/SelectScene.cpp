#include "scenes/select/SelectScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/access/UiSizeGroup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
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

// The top bar at 100% (distances from the top edge): the corners' lowest edge (the "your stages"
// caption under its button), the heading's top and bottom (caption and star total), the tabs'
// top and bottom.
constexpr float CORNERS_BOTTOM = 274.0f;
constexpr float HEADING_TOP = 70.0f;
constexpr float HEADING_BOTTOM = 272.0f;
constexpr float TABS_TOP = SelectScene::GRID_TOP;
constexpr float TABS_BOTTOM = SelectScene::GRID_TOP + TABS_HEIGHT - 40.0f;
constexpr float BAND_GAP = 10.0f;
constexpr float GRID_GROWN_SPACING = 20.0f;

// How far from the screen's bottom what stays clear of the gear in its corner keeps, as the gear
// has grown at an interface scale.
float GearClearance(float scale) {
  const float gear = MenuSettings::GEAR_SIZE;
  const Engine::Vector2 gearCentre{Engine::Screen::LAYOUT_WIDTH - GEAR_INSET,
                                   Engine::Screen::LAYOUT_HEIGHT - GEAR_INSET};
  const float gearScale = Common::Access::UiSizeGroup::FitInScreen(
      scale, {gearCentre.x - gear * 0.5f, gearCentre.y - gear * 0.5f, gear, gear}, gearCentre);
  return GEAR_INSET + gear * 0.5f * gearScale + BAND_GAP;
}

// Where the top bar's groups stand at an interface scale: the corners grow in place; larger than
// 100%, the heading no longer fits between them and goes under them, the tabs under it (as wide
// as the screen holds), and the grid's view starts below all of them.
struct SelectBands {
  float HeadingDrop = 0.0f;
  float TabsScale = 1.0f;
  float TabsDrop = 0.0f;
  float ViewTop = SelectScene::GRID_TOP;
  // Above the ground, and above the gear in its corner as it has grown.
  float ViewBottom = TitleBackdrop::GroundTop(GROUND_ROWS) + GRID_BOTTOM_GAP;

  static SelectBands For(float scale, int worlds) {
    const bool tabs = worlds > 1;
    SelectBands bands;
    if (tabs) bands.ViewTop += TABS_HEIGHT;
    if (scale <= 1.0f) return bands;
    bands.ViewBottom = std::max(bands.ViewBottom, GearClearance(scale));
    bands.HeadingDrop = CORNERS_BOTTOM * scale + BAND_GAP - HEADING_TOP * scale;
    const float headingBottom = HEADING_BOTTOM * scale + bands.HeadingDrop;
    if (!tabs) {
      bands.ViewTop = headingBottom + BAND_GAP;
      return bands;
    }
    const float width =
        static_cast<float>(worlds) * TAB_WIDTH + static_cast<float>(worlds - 1) * TAB_GAP;
    bands.TabsScale = std::min(scale, (Engine::Screen::LAYOUT_WIDTH - 2.0f * BAND_GAP) / width);
    bands.TabsDrop = std::max(0.0f, headingBottom + BAND_GAP - TABS_TOP * bands.TabsScale);
    bands.ViewTop = TABS_BOTTOM * bands.TabsScale + bands.TabsDrop + 2.0f * BAND_GAP;
    return bands;
  }
};

// The view between the top bar (its lowest edge `top` from the screen's top) and `bottom` from
// the screen's bottom: the full width of the grid, centred.
void PlaceView(Engine::RectTransform& rect, float top, float bottom) {
  rect.SetSizeDelta({SelectScene::GRID_WIDTH, -(top + bottom)});
  rect.SetAnchoredPosition({0.0f, (bottom - top) * 0.5f});
}

// The view, at 100% under the top bar (and the tabs, `tabs` high).
Engine::RectTransform& BuildView(SceneObject& view, float tabs) {
  auto& rect = view.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  PlaceView(rect, SelectScene::GRID_TOP + tabs,
            TitleBackdrop::GroundTop(GROUND_ROWS) + GRID_BOTTOM_GAP);
  return rect;
}

// One tab per world, each a button bound to "world N".
void BuildTabs(SceneObject& canvas, Select::StageButtonManager& manager, int worlds) {
  SceneObject& row = canvas.CreateChild("WorldTabs");
  UiLayout::Stretch(row).SetPivot({0.5f, 1.0f});
  auto& group = row.AddComponent<Common::Access::UiSizeGroup>();
  Engine::Transform* place = &row.GetTransform();
  group.Place = [place, worlds](float scale) {
    const SelectBands bands = SelectBands::For(scale, worlds);
    place->SetLocalPosition({0.0f, -bands.TabsDrop, 0.0f});
    return bands.TabsScale;
  };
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
constexpr Engine::Vector2 ROW_SIZE{880.0f, 150.0f};
constexpr Engine::Vector2 ROW_BUTTON{200.0f, 130.0f};
constexpr float PLAY_X = -330.0f;
constexpr float EDIT_X = -110.0f;
constexpr Vector2 NAME_AT{222.0f, 18.0f};
constexpr Vector2 NAME_SIZE{440.0f, 70.0f};
constexpr Vector2 BEST_AT{222.0f, -40.0f};
constexpr Vector2 BEST_SIZE{440.0f, 50.0f};
constexpr float CAPTION_WIDTH = 860.0f;
constexpr float PAGE_X = 330.0f;
constexpr Vector2 PAGE_BUTTON{150.0f, 130.0f};
constexpr Vector2 CLOSE_BUTTON{360.0f, 130.0f};
// A larger interface: the panel narrows and shortens in its own units for it to grow by the whole
// factor, and each row goes on two lines, the name over the best and the buttons; a page has as
// many of them as there is room for between the caption and the message.
constexpr float INSET = 30.0f;
constexpr float TALL_ROWS_TOP = 175.0f;  // from the panel's top
constexpr float TALL_ROW_HEIGHT = 210.0f;
constexpr float TALL_ROW_GAP = 40.0f;
constexpr float TALL_NAME_Y = 70.0f;
constexpr float TALL_BUTTONS_Y = -40.0f;
constexpr float ROWS_BOTTOM = 340.0f;  // from the panel's bottom: the message's top
constexpr float BUTTON_GAP = 20.0f;
constexpr Vector2 TALL_PAGE_BUTTON{120.0f, 130.0f};

// The parts of the window the interface's size moves.
struct YourStagesParts {
  struct Row {
    Engine::RectTransform* line;
    Engine::RectTransform* name;
    Engine::RectTransform* best;
    Engine::RectTransform* play;
    Engine::RectTransform* edit;
  };
  Engine::RectTransform* panel = nullptr;
  Engine::RectTransform* caption = nullptr;
  Engine::RectTransform* message = nullptr;
  Engine::RectTransform* prev = nullptr;
  Engine::RectTransform* next = nullptr;
  std::vector<Row> rows;

  // Lays the window out for `scale` and says how many rows a page has room for.
  int Place(float scale) const {
    const float margin = Common::Access::UiSizeGroup::SCREEN_MARGIN;
    // The gear stays over the window, in the screen's corner: the panel keeps above it, moved up
    // as far as it needs.
    const float bottom = GearClearance(scale);
    const float height = Engine::Screen::LAYOUT_HEIGHT - margin - bottom;
    const Vector2 size{
        std::min(WINDOW_SIZE.x, (Engine::Screen::LAYOUT_WIDTH - 2.0f * margin) / scale),
        std::min(WINDOW_SIZE.y, height / scale)};
    panel->SetSizeDelta(size);
    const float below = Engine::Screen::LAYOUT_HEIGHT * 0.5f - size.y * scale * 0.5f;
    panel->SetAnchoredPosition({0.0f, std::max(0.0f, bottom - below)});
    const float inner = std::min(CAPTION_WIDTH, size.x - 2.0f * INSET);
    caption->SetSizeDelta({inner, caption->SizeDelta().y});
    message->SetSizeDelta({inner, message->SizeDelta().y});
    const bool tall = size.x < WINDOW_SIZE.x;
    // The page buttons narrow and close in on the close button, which keeps its width.
    const Vector2 pageButton = tall ? TALL_PAGE_BUTTON : PAGE_BUTTON;
    const float pageX =
        tall ? CLOSE_BUTTON.x * 0.5f + BUTTON_GAP + TALL_PAGE_BUTTON.x * 0.5f : PAGE_X;
    for (Engine::RectTransform* page : {prev, next}) {
      page->SetSizeDelta(pageButton);
      page->SetAnchoredPosition({page == prev ? -pageX : pageX, page->AnchoredPosition().y});
    }
    const float rowsRoom = size.y - TALL_ROWS_TOP - ROWS_BOTTOM + TALL_ROW_GAP;
    const int perPage =
        tall ? std::clamp(static_cast<int>(rowsRoom / (TALL_ROW_HEIGHT + TALL_ROW_GAP)), 1,
                          Select::YourStagesWindow::ROWS)
             : Select::YourStagesWindow::ROWS;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& row = rows[i];
      // A row a page has no room for waits, hidden, where the first one is, inside the panel.
      const float index = static_cast<int>(i) < perPage ? static_cast<float>(i) : 0.0f;
      if (!tall) {
        row.line->SetSizeDelta(ROW_SIZE);
        row.line->SetAnchoredPosition({0.0f, ROW_TOP - ROW_STEP * index});
        row.name->SetSizeDelta(NAME_SIZE);
        row.name->SetAnchoredPosition(NAME_AT);
        row.best->SetSizeDelta(BEST_SIZE);
        row.best->SetAnchoredPosition(BEST_AT);
        row.play->SetAnchoredPosition({PLAY_X, 0.0f});
        row.edit->SetAnchoredPosition({EDIT_X, 0.0f});
        continue;
      }
      const float width = size.x - 2.0f * INSET;
      const float step = TALL_ROW_HEIGHT + TALL_ROW_GAP;
      row.line->SetSizeDelta({width, TALL_ROW_HEIGHT});
      row.line->SetAnchoredPosition({0.0f, -TALL_ROWS_TOP - TALL_ROW_HEIGHT * 0.5f - step * index});
      // Both texts start where the row's buttons end on the right, as far in from the left.
      const float textLeft = -EDIT_X - ROW_BUTTON.x * 0.5f;
      const Vector2 nameSize{width - 2.0f * textLeft, NAME_SIZE.y};
      row.name->SetSizeDelta(nameSize);
      row.name->SetAnchoredPosition({textLeft + nameSize.x * 0.5f, TALL_NAME_Y});
      const float bestWidth = width + PLAY_X - ROW_BUTTON.x * 0.5f - BUTTON_GAP - textLeft;
      row.best->SetSizeDelta({bestWidth, BEST_SIZE.y});
      row.best->SetAnchoredPosition({textLeft + bestWidth * 0.5f, TALL_BUTTONS_Y});
      row.play->SetAnchoredPosition({PLAY_X, TALL_BUTTONS_Y});
      row.edit->SetAnchoredPosition({EDIT_X, TALL_BUTTONS_Y});
    }
    return perPage;
  }
};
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
  SceneObject& corner = UiKit::SizeGroup(canvas, "YourStagesCorner", {1.0f, 1.0f}).Object();
  auto& open = TitleWidgets::Button(corner, "YourStagesButton", look, {1.0f, 1.0f},
                                    {-BACK_X, BAR_Y}, BACK_SIZE, WINDOW_BUTTON_ID, nullptr);
  open.action = SelectScene::YOUR_STAGES_ACTION;
  SceneObject& label = corner.CreateChild("YourStagesLabel");
  UiLayout::Element(label, {1.0f, 1.0f}, {-BACK_X, BAR_Y - 112.0f}, {260.0f, 44.0f});
  UiKit::Label(label, "your.caption", 36.0f);
  open.onClick.push_back([controller] { controller->Open(); });
  SceneObject& window = canvas.CreateChild("YourStagesWindow");
  UiLayout::Stretch(window);
  UiKit::Image(window, "dim").FillsWindow = true;
  SceneObject& panel = window.CreateChild("Panel");
  auto parts = std::make_shared<YourStagesParts>();
  parts->panel = &UiLayout::Element(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, WINDOW_SIZE);
  UiKit::Image(panel, "panel", 6.0f);
  auto& grow = panel.AddComponent<Common::Access::UiSizeGroup>();
  SceneObject& caption = panel.CreateChild("Caption");
  parts->caption =
      &UiLayout::Element(caption, {0.5f, 1.0f}, {0.0f, -110.0f}, {CAPTION_WIDTH, 110.0f});
  UiKit::Label(caption, "your.caption", 76.0f);
  auto& focus = Common::MenuFocus::Create(window, "YourStagesFocus");
  for (int row = 0; row < Select::YourStagesWindow::ROWS; ++row) {
    SceneObject& line = panel.CreateChild("Row" + std::to_string(row + 1));
    YourStagesParts::Row partsRow{};
    partsRow.line = &UiLayout::Element(
        line, {0.5f, 1.0f}, {0.0f, ROW_TOP - ROW_STEP * static_cast<float>(row)}, ROW_SIZE);
    SceneObject& name = line.CreateChild("Name");
    // The longest name a stage can have still fits, set a little smaller.
    partsRow.name = &UiLayout::Element(name, {0.0f, 0.5f}, NAME_AT, NAME_SIZE);
    Engine::UiText& nameText = UiKit::Text(name, "", 48.0f);
    Engine::TextStyle nameStyle = nameText.GetStyle();
    nameStyle.ShrinkToFit = true;
    nameText.SetStyle(nameStyle);
    stages.names.push_back(&nameText);
    SceneObject& best = line.CreateChild("Best");
    partsRow.best = &UiLayout::Element(best, {0.0f, 0.5f}, BEST_AT, BEST_SIZE);
    stages.bests.push_back(&UiKit::Text(best, "", 36.0f));
    const std::string n = std::to_string(row + 1);
    auto& play = WindowButton(line, "PlayButton", "your.play", {1.0f, 0.5f}, {PLAY_X, 0.0f},
                              ROW_BUTTON, "your play " + n);
    play.onClick.push_back([controller, row] { controller->PlayRow(row); });
    auto& edit = WindowButton(line, "EditButton", "your.edit", {1.0f, 0.5f}, {EDIT_X, 0.0f},
                              ROW_BUTTON, "your edit " + n);
    edit.onClick.push_back([controller, row] { controller->EditRow(row); });
    focus.Add(play.Object());
    focus.Add(edit.Object());
    partsRow.play = play.Object().GetComponent<Engine::RectTransform>();
    partsRow.edit = edit.Object().GetComponent<Engine::RectTransform>();
    parts->rows.push_back(partsRow);
    stages.rows.push_back(&line);
  }
  SceneObject& message = panel.CreateChild("Message");
  // Two lines between a full page and the buttons.
  parts->message =
      &UiLayout::Element(message, {0.5f, 0.0f}, {0.0f, 285.0f}, {CAPTION_WIDTH, 110.0f});
  Engine::UiText& text = UiKit::Text(message, "", 36.0f);
  Engine::TextStyle style = text.GetStyle();
  style.Wrap = true;
  text.SetStyle(style);
  stages.messageText = &text;
  auto& prev = WindowButton(panel, "PrevButton", "<", {0.5f, 0.0f}, {-PAGE_X, 150.0f}, PAGE_BUTTON,
                            "your prev");
  prev.onClick.push_back([controller] { controller->Page(-1); });
  auto& close = WindowButton(panel, "CloseButton", "title.close", {0.5f, 0.0f}, {0.0f, 150.0f},
                             CLOSE_BUTTON, "close");
  close.onClick.push_back([controller] { controller->Close(); });
  auto& next = WindowButton(panel, "NextButton", ">", {0.5f, 0.0f}, {PAGE_X, 150.0f}, PAGE_BUTTON,
                            "your next");
  next.onClick.push_back([controller] { controller->Page(1); });
  focus.Add(prev.Object());
  focus.Add(close.Object());
  focus.Add(next.Object());
  parts->prev = prev.Object().GetComponent<Engine::RectTransform>();
  parts->next = next.Object().GetComponent<Engine::RectTransform>();
  grow.Place = [parts, controller](float scale) {
    controller->SetRowsPerPage(parts->Place(scale));
    return scale;
  };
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

  // The caption and the star total make the heading, which goes under the corners when the
  // interface is larger; the corners grow where they are.
  auto& headingGroup = UiKit::SizeGroup(canvas, "Heading", {0.5f, 1.0f});
  SceneObject& heading = headingGroup.Object();
  {
    Engine::Transform* place = &heading.GetTransform();
    headingGroup.Place = [place](float scale) {
      place->SetLocalPosition({0.0f, -SelectBands::For(scale, 1).HeadingDrop, 0.0f});
      return scale;
    };
  }
  SceneObject& caption = heading.CreateChild("Caption");
  UiLayout::Element(caption, {0.5f, 1.0f}, {0.0f, BAR_Y}, {700.0f, 140.0f});
  UiKit::Label(caption, "select.caption", CAPTION_SIZE);

  TitleWidgets::ButtonLook backLook;
  backLook.icon = "icon_back";
  backLook.iconSize = 96.0f;
  SceneObject& backCorner = UiKit::SizeGroup(canvas, "BackCorner", {0.0f, 1.0f}).Object();
  auto& back = TitleWidgets::Button(backCorner, "BackButton", backLook, {0.0f, 1.0f},
                                    {BACK_X, BAR_Y}, BACK_SIZE, BACK_BUTTON_ID, BACK_ACTION);
  Select::UI::SelectUIController* controller = &select;
  back.onClick.push_back([controller] { controller->OnTitleButton(); });

  // The stars earned over all stages, under the caption: a star and "31 / 54".
  SceneObject& total = heading.CreateChild("StarTotal");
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
  // The stage buttons grow with the interface: the grid is laid out in a narrower container drawn
  // larger (fewer columns of larger buttons), under the top bar as it stands at that size.
  {
    auto& grow = content.AddComponent<Common::Access::UiSizeGroup>();
    grow.FitScreen = false;
    Engine::RectTransform* viewRect = view.GetComponent<Engine::RectTransform>();
    Engine::RectTransform* contentPlace = &contentRect;
    grow.Place = [viewRect, contentPlace, worlds](float scale) {
      const SelectBands bands = SelectBands::For(scale, worlds);
      PlaceView(*viewRect, bands.ViewTop, bands.ViewBottom);
      const float width = SelectScene::GRID_WIDTH;
      contentPlace->SetSizeDelta({width / scale - width, contentPlace->SizeDelta().y});
      // Tighter gaps across keep a third column once the buttons have grown (the gaps down
      // stay, and with them the room over the first row for the cursor's frame).
      if (auto* cells = contentPlace->Object().GetComponent<Select::UI::GridLayouter>())
        cells->spacing.x = scale > 1.0f ? GRID_GROWN_SPACING : SelectScene::GRID_SPACING;
      return scale;
    };
  }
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
