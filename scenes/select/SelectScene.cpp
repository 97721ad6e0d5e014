#include "scenes/select/SelectScene.h"

#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "scenes/select/StageButtonTemplate.h"
#include "scenes/shared/GameSceneOptions.h"
#include "scenes/shared/ServiceObjects.h"
#include "scenes/shared/StageCatalogue.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleBackdrop.h"
#include "scenes/title/TitleWidgets.h"
#include "screens/select/GridLayouter.h"
#include "screens/select/SelectUIController.h"
#include "screens/select/StageButtonManager.h"
#include "screens/select/StageCursor.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr int GROUND_ROWS = 1;
constexpr float BAR_Y = -140.0f;
constexpr float BACK_X = 140.0f;
constexpr Vector2 BACK_SIZE{170.0f, 170.0f};
constexpr float CAPTION_SIZE = 88.0f;
constexpr float GRID_BOTTOM_GAP = 40.0f;

// The view between the top bar and the ground: the full width of the grid, centred.
Engine::RectTransform& BuildView(SceneObject& view) {
  auto& rect = view.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  const float bottom = TitleBackdrop::GroundTop(GROUND_ROWS) + GRID_BOTTOM_GAP;
  rect.SetSizeDelta({SelectScene::GRID_WIDTH, -(SelectScene::GRID_TOP + bottom)});
  rect.SetAnchoredPosition({0.0f, (bottom - SelectScene::GRID_TOP) * 0.5f});
  return rect;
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

}  // namespace

void SelectScene::Build(Engine::World& world, const GameSceneOptions& options) {
  ServiceObjects::Ensure();
  world.CreateObject("TransitionManager").AddComponent<Common::Transition::TransitionManager>();
  TitleBackdrop::Build(world, GROUND_ROWS, false);

  std::vector<std::string> errors;
  const Game::Stage::StageDataHolder* holder = StageCatalogue::Get(options, &errors);
  for (const std::string& error : errors) Engine::Log::Error("stages: " + error);

  SceneObject& canvas = world.CreateObject("SelectCanvas");
  canvas.AddComponent<Engine::Canvas>();
  UiLayout::Stretch(canvas);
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

  SceneObject& view = canvas.CreateChild("StageView");
  BuildView(view);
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
  Select::StageCursor::Create(canvas, manager, grid, &scroll);
}

void SelectScene::Register(Engine::SceneManager& scenes, const GameSceneOptions& options) {
  scenes.RegisterScene(NAME, [options](Engine::World& world) { Build(world, options); });
}

}  // namespace Scenes
