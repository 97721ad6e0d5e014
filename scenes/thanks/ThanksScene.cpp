#include "scenes/thanks/ThanksScene.h"

#include <filesystem>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/AsciiLower.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinDataHolder.h"
#include "scenes/shared/GameSceneOptions.h"
#include "scenes/shared/ServiceObjects.h"
#include "scenes/shared/SkinCatalogue.h"
#include "scenes/shared/StageCatalogue.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleBackdrop.h"
#include "scenes/title/TitleWidgets.h"
#include "screens/thanks/ThanksUIController.h"
#include "utilities/SpriteAnimator.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr int GROUND_ROWS = 2;
constexpr Vector2 TOP{0.5f, 1.0f};
constexpr Vector2 BOTTOM{0.5f, 0.0f};
constexpr float CAPTION_Y = -330.0f;
constexpr float SUBCAPTION_Y = -490.0f;
constexpr float TOTAL_Y = -680.0f;
constexpr float TITLE_Y = -900.0f;
constexpr Vector2 TITLE_SIZE{560.0f, 160.0f};
// The title button leaves the screen: no repeat lock needed.
constexpr std::int32_t UNLOCKED_ID = -10;
// One character is one cell of the game screen's home view: 1920 / 12 layout units.
constexpr float CELL = 160.0f;
constexpr float STACK_GAP = 80.0f;
constexpr float FRAME_INTERVAL = 0.25f;

// A character of `skin` in the `role` look ("owner" or "clone"), cycling its idle frames.
void Character(SceneObject& parent, const std::string& skin, const char* role, Vector2 position) {
  std::vector<const Engine::Sprite*> frames =
      Engine::SpriteLibrary::Frames(skin + "_" + role + "_idle");
  if (frames.empty()) return;
  SceneObject& object = parent.CreateChild(skin + "_" + role);
  UiLayout::Element(object, BOTTOM, position, {CELL, CELL});
  object.AddComponent<Engine::UiImage>(frames.front()).RaycastTarget = false;
  object.AddComponent<Utilities::SpriteAnimator>(frames, FRAME_INTERVAL);
}

// Every skin side by side on the ground, each a stack of two clones on its owner.
void BuildStacks(SceneObject& canvas, const std::filesystem::path& assetDir) {
  const auto& skins = SkinCatalogue::Get(assetDir).SkinDataList;
  const float ground = TitleBackdrop::GroundTop(GROUND_ROWS);
  const float count = static_cast<float>(skins.size());
  for (std::size_t k = 0; k < skins.size(); ++k) {
    const std::string name = Engine::AsciiLower(skins[k].Name);
    const float x = (static_cast<float>(k) - (count - 1.0f) * 0.5f) * (CELL + STACK_GAP);
    Character(canvas, name, "owner", {x, ground + CELL * 0.5f});
    Character(canvas, name, "clone", {x, ground + CELL * 1.5f});
    Character(canvas, name, "clone", {x, ground + CELL * 2.5f});
  }
}

}  // namespace

void ThanksScene::Build(Engine::World& world, const GameSceneOptions& options) {
  ServiceObjects::Ensure();
  world.CreateObject("TransitionManager").AddComponent<Common::Transition::TransitionManager>();
  TitleBackdrop::Build(world, GROUND_ROWS, false);

  SceneObject& canvas = world.CreateObject("ThanksCanvas");
  canvas.AddComponent<Engine::Canvas>();
  UiLayout::Stretch(canvas);

  SceneObject& caption = canvas.CreateChild("Caption");
  UiLayout::Element(caption, TOP, {0.0f, CAPTION_Y}, {1000.0f, 200.0f});
  UiKit::Label(caption, "thanks.caption", 150.0f);
  SceneObject& subcaption = canvas.CreateChild("Subcaption");
  UiLayout::Element(subcaption, TOP, {0.0f, SUBCAPTION_Y}, {1000.0f, 140.0f});
  UiKit::Label(subcaption, "thanks.subcaption", 96.0f);
  SceneObject& total = canvas.CreateChild("TotalText");
  UiLayout::Element(total, TOP, {0.0f, TOTAL_Y}, {1000.0f, 120.0f});
  Engine::UiText& totalText = UiKit::Text(total, "", 80.0f);

  BuildStacks(canvas, options.AssetDir);

  TitleWidgets::ButtonLook titleLook;
  titleLook.icon = "icon_home";
  titleLook.iconSize = 96.0f;
  titleLook.label = "thanks.title";
  titleLook.labelSize = 80.0f;
  auto& title = TitleWidgets::Button(canvas, "TitleButton", titleLook, TOP, {0.0f, TITLE_Y},
                                     TITLE_SIZE, UNLOCKED_ID, TITLE_ACTION);

  auto& thanks = canvas.AddComponent<Thanks::UI::ThanksUIController>();
  thanks.totalText = &totalText;
  if (const Game::Stage::StageDataHolder* holder = StageCatalogue::Get(options))
    thanks.stageCount = static_cast<std::int32_t>(holder->StageDataList.size());
  Thanks::UI::ThanksUIController* controller = &thanks;
  title.onClick.push_back([controller] { controller->OnTitleButton(); });
  // Enter, Space or South press the one button; Escape leaves by it too.
  auto& focus = Common::MenuFocus::Create(canvas, "ThanksFocus");
  focus.Add(title.Object());
  focus.SetCancel(title.Object());
}

void ThanksScene::Register(Engine::SceneManager& scenes, const GameSceneOptions& options) {
  scenes.RegisterScene(NAME, [options](Engine::World& world) { Build(world, options); });
}

}  // namespace Scenes
