/*
 * Assembles the game screen in one pass: camera and sky, glitch effect, skins, HUD and pad, stage
 * catalogue, tutorials, stage manager, and last the object that starts play. Later steps use what
 * earlier ones returned or left in the world, so the order matters: the effect looks the camera up
 * by name, the stage manager takes the listener the HUD returns, and the HUD controllers are
 * handed the finished stage manager. Missing stage data does not stop the build; it leaves out the
 * closing steps, so the screen stands but no stage starts.
 */
#include "scenes/game/GameScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UiPalette.h"
#include "common/access/UiSizeFollower.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/game_camera/GameCameraController.h"
#include "game/game_camera/StageFit.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameInitializer.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/owner/OwnerManager.h"
#include "game/player/skin/SkinManager.h"
#include "game/stage/PlayerManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageObjects.h"
#include "game/stage/tutorial/TutorialManager.h"
#include "game/ui/GameUIController.h"
#include "game/ui/HintGhost.h"
#include "scenes/game/ClearCanvas.h"
#include "scenes/game/CloneLimitDisplay.h"
#include "scenes/game/DebugTools.h"
#include "scenes/game/GameHud.h"
#include "scenes/game/GlitchEffectSetup.h"
#include "scenes/game/HudLayout.h"
#include "scenes/game/PlayerTemplate.h"
#include "scenes/game/StageFileWatcher.h"
#include "scenes/game/StageOverride.h"
#include "scenes/game/StageTemplates.h"
#include "scenes/game/TutorialCatalogue.h"
#include "scenes/settings/SettingsCanvas.h"
#include "scenes/shared/GameSceneOptions.h"
#include "scenes/shared/ServiceObjects.h"
#include "scenes/shared/SkinCatalogue.h"
#include "scenes/shared/StageCatalogue.h"

namespace Scenes {

namespace {

using Engine::SceneObject;

// The soft sky of the art's palette.
constexpr int SKY_SORT = -100;
// The sky strip is stretched far enough to cover the view at every stage's zoom, out to the
// edges of the widest window (the camera fills the window around the portrait view).
constexpr Engine::Vector3 SKY_SCALE{200.0f, 8.0f, 1.0f};

// Borrowed pointers to components that the world's objects hold. BuildCamera sets Camera in every
// case, while Sky stays null when the sprite is missing.
struct CameraParts {
  Engine::Camera* Camera = nullptr;
  Engine::SpriteRenderer* Sky = nullptr;
};

CameraParts BuildCamera(Engine::World& world) {
  CameraParts parts;
  SceneObject& object = world.CreateObject("Main Camera");
  object.GetTransform().SetPosition({GameScene::HOME_X, GameScene::HOME_Y, GameScene::HOME_Z});
  auto& camera = object.AddComponent<Engine::Camera>();
  camera.SetOrthographicSize(GameScene::HOME_SIZE);
  camera.SetBackgroundColor(Common::UiPalette::SKY);
  camera.SetFillsWindow(true);
  // As a child of the camera the strip moves with it and stays centred on the view. Without the
  // sprite, the background colour set above is all that fills the view.
  if (const Engine::Sprite* sky = Engine::SpriteLibrary::Find("bg_sky")) {
    SceneObject& background = object.CreateChild("Sky");
    background.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    background.GetTransform().SetLocalScale(SKY_SCALE);
    parts.Sky = &background.AddComponent<Engine::SpriteRenderer>(sky);
    parts.Sky->SetSortOrder(SKY_SORT);
  }
  // Build relies on this component being on the camera object: it fetches it again to set the
  // reserved bands and the content callback.
  object.AddComponent<Game::GameCamera::GameCameraController>().cam = &camera;
  parts.Camera = &camera;
  return parts;
}

// The hint's mark on the stage, drawn over the characters.
Game::UI::HintGhost& BuildHintGhost(Engine::World& world) {
  SceneObject& object = world.CreateObject("HintGhost");
  SceneObject& markObject = object.CreateChild("Mark");
  auto& mark = markObject.AddComponent<Engine::SpriteRenderer>();
  mark.SetSortOrder(StageTemplates::PLAYER_SORT + 10);
  auto& ghost = object.AddComponent<Game::UI::HintGhost>();
  ghost.mark = &mark;
  // Same order as the pad's buttons: left, right, clone, switch. A picture whose sprite is not
  // found is stored as null.
  ghost.pictures = {Engine::SpriteLibrary::Find("icon_left_light"),
                    Engine::SpriteLibrary::Find("icon_right_light"),
                    Engine::SpriteLibrary::Find("icon_clone_light"),
                    Engine::SpriteLibrary::Find("icon_switch_light")};
  return ghost;
}

}  // namespace

void GameScene::Build(Engine::World& world, const GameSceneOptions& options) {
  ServiceObjects::Ensure();
  world.CreateObject("TransitionManager").AddComponent<Common::Transition::TransitionManager>();
  const CameraParts cameraParts = BuildCamera(world);
  // Must come after BuildCamera: the setup searches the world for "Main Camera" and adds nothing
  // when there is none.
  GlitchEffectSetup::Build(world);
  DebugTools::Build(world);

  SceneObject& skinObject = world.CreateObject("SkinManager");
  skinObject.AddComponent<Game::Player::Skin::SkinManager>().skinDataHolder =
      &SkinCatalogue::Get(options.AssetDir);

  Game::Input::InputListener& inputListener = GameHud::Build();
  // The board keeps out of the bands the HUD and the pad take at the interface's size.
  if (Engine::Transform* hudCanvas = inputListener.Object().GetTransform().Parent())
    if (auto* follower = hudCanvas->Object().GetComponent<Common::Access::UiSizeFollower>()) {
      auto* framing =
          cameraParts.Camera->Object().GetComponent<Game::GameCamera::GameCameraController>();
      // The controller is captured as a raw pointer, so it has to live as long as the follower may
      // call back; both are built into the same scene.
      follower->OnScale([framing](float scale) {
        // Up to a scale of 1 this is the default layout. Above it the buttons are fitted to a
        // narrower canvas, at 1.25 for instance 1080 / 1.25 = 864 units wide, and the reserved
        // bands are taken from that result.
        const HudLayout layout = HudLayout::For(scale);
        framing->SetReservedBands(layout.ReservedTop(), layout.ReservedBottom());
      });
    }
  SettingsCanvas::Build(*skinObject.GetComponent<Game::Player::Skin::SkinManager>());
  CloneLimitDisplay::Build();
  ClearCanvas::BuildStateUIController();

  // Load errors are logged one by one and the build carries on; holder may be null from here on.
  std::vector<std::string> errors;
  const Game::Stage::StageDataHolder* holder = StageCatalogue::Get(options, &errors);
  for (const std::string& error : errors) Engine::Log::Error("stages: " + error);
  using Game::GameManager::CustomStage;
  // Counted before a custom stage can replace holder, so it stays the number of catalogue stages.
  // With 30 of them the custom stage gets id 31, while the final stage id set below remains 30.
  const std::int32_t catalogueSize =
      holder ? static_cast<std::int32_t>(holder->StageDataList.size()) : 0;
  // Needs a loaded catalogue: without one a chosen custom stage is passed over too.
  if (holder && CustomStage::Current()) {
    holder = &StageCatalogue::WithStage(CustomStage::Current()->Data);
    CustomStage::SetStageId(catalogueSize + 1);
  }
  // Has to follow the custom-stage swap, since it is built from the holder chosen there. It is
  // kept as a pointer because the callback below is still called after this function has returned.
  Game::Stage::Tutorial::TutorialManager* tutorials = &TutorialCatalogue::Build(holder, options);
  // The camera shows the boards of the stage's tutorial beside its cells (the stage loaded last
  // is the one being framed).
  cameraParts.Camera->Object().GetComponent<Game::GameCamera::GameCameraController>()->content =
      [tutorials](const Game::Stage::StageData& data) {
        using Game::GameCamera::StageFit;
        // Starts from the stage's own cells and grows to take in each tutorial board, its centre
        // plus and minus the half sizes. A stage without a tutorial keeps the plain board box.
        StageFit::Box box = StageFit::Board(data);
        // Read when the camera asks, not when the callback is made, so the id follows the stage
        // changes.
        const std::int32_t stageId = Game::GameManager::GameStateHandler::CurrentStageId();
        for (const Game::Stage::Tutorial::TutorialData& tutorial : tutorials->tutorials) {
          if (tutorial.StageId != stageId) continue;
          for (const Engine::Vector2 at : tutorial.BoardCentres)
            box = StageFit::Union(box, {{at.x - TutorialCatalogue::BOARD_HALF_WIDTH,
                                         at.y - TutorialCatalogue::BOARD_HALF_HEIGHT},
                                        {at.x + TutorialCatalogue::BOARD_HALF_WIDTH,
                                         at.y + TutorialCatalogue::BOARD_HALF_HEIGHT}});
          break;  // the first of a stage is the one shown
        }
        return box;
      };

  SceneObject& stageObject = world.CreateObject("StageManager");
  SceneObject& stageParent = stageObject.CreateChild("Stage");
  Game::Stage::StageManager& stageManager =
      Game::Stage::StageObjects::Build(stageObject,
                                       {.holder = holder,
                                        .inputListener = &inputListener,
                                        .stageParent = &stageParent.GetTransform(),
                                        .terrainTemplates = StageTemplates::Terrain(),
                                        .goalTemplate = StageTemplates::Goal(),
                                        .wallBlockSprites = StageTemplates::WallTopSprites(),
                                        .goalColumnSprites = StageTemplates::GoalColumnSprites(),
                                        .goalColumnSort = StageTemplates::GOAL_SORT - 1,
                                        .playerTemplate = PlayerTemplate::Create()})
          .stageManager;
  Game::UI::HintGhost& ghost = BuildHintGhost(world);
  // The search sees only what is already in the world, so this loop must run after the HUD is
  // built and after the stage manager and ghost it hands over exist.
  for (Game::UI::GameUIController* hud : world.FindComponents<Game::UI::GameUIController>()) {
    hud->stageManager = &stageManager;
    hud->hintGhost = &ghost;
  }
  stageManager.camera = cameraParts.Camera;
  stageManager.sky = cameraParts.Sky;
  stageManager.skyColor = Common::UiPalette::SKY;

  // Without stages no GameInitializer is created, which is what keeps a stage from starting.
  if (!holder) return;
  Game::GameManager::GameStateHandler::SetFinalStageId(catalogueSize);
  // The watch flag has no effect by itself; there must be a stage file to watch.
  if (options.StageFile && options.WatchStageFile)
    StageFileWatcher::Build(stageManager, *options.StageFile, options.StageIdOverride);
  SceneObject& entry = world.CreateObject("GameInitializer");
  // The id counts only alongside a stage file; without one the component gets nullopt instead of
  // the option's default number.
  entry.AddComponent<StageOverride>(
      options.StageFile ? std::optional<std::int32_t>(options.StageIdOverride) : std::nullopt);
  entry.AddComponent<Game::GameManager::GameInitializer>();
}

// The lambda runs Build each time the scene is made, and captures by value so that the caller's
// object need not outlive this call.
void GameScene::Register(Engine::SceneManager& scenes, const GameSceneOptions& options) {
  scenes.RegisterScene(NAME, [options](Engine::World& world) { Build(world, options); });
}

}  // namespace Scenes
