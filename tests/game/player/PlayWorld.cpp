/*
 * Builds a small playable game on the engine runtime and lets tests drive it and read it back.
 * Construction registers constant sound clips and a three-skin catalogue; after that the parts go
 * up in the order services, pad, HUD, stage, because the HUD and the stage take the listener that
 * the pad creates. Once they stand, handing a stage id to the game state handler starts play.
 * Tests then send named actions and step frames, and read results from the sound trace and the
 * static list of owner controllers. State that the game keeps in statics is reset on both sides of
 * a world's life, so one test's skin, listener or goal sound flag does not reach the next.
 */
#include "tests/game/player/PlayWorld.h"

#include <gtest/gtest.h>

#include "common/ButtonController.h"
#include "common/audio/AudioManager.h"
#include "common/audio/BGMManager.h"
#include "common/audio/ClipData.h"
#include "common/audio/SEManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Objects.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameParameter.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMover.h"
#include "game/player/owner/OwnerCloner.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/player/skin/SkinManager.h"
#include "game/stage/PlayerManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageObjects.h"
#include "game/stage/StageViews.h"
#include "game/stage/block/GoalController.h"
#include "game/stage/block/WallBlockController.h"
#include "game/ui/GameUIController.h"
#include "tests/game/stage/InlineStage.h"

namespace StackstepTests {

namespace {

using Common::ButtonController;

// One list serves two places: the constructor registers a clip under each name, and CreateServices
// asks the library for the same names. An effect added here therefore reaches both the library and
// the effect manager.
constexpr std::string_view EFFECTS[] = {"buttonDown", "buttonUp", "clone",   "cantClone", "switch",
                                        "clear",      "move",     "gravity", "goal",      "retry"};

void ResetGameplayState() {
  Game::Stage::StageViews::ResetForTests();
  Game::Stage::Block::GoalController::IsGoalSoundDone = false;
  ButtonController::ResetForTests();
  Game::Input::InputListener::ResetForTests();
  Game::Player::Skin::SkinManager::ResetForTests();
}

}  // namespace

Engine::Template PlayWorld::PlayerTemplate() {
  // The build function calls PlayerTemplate again to give the cloner its own copy. This does not
  // recurse without end, because the call only wraps another function that has not run; it runs
  // when a clone is actually instantiated.
  return {"Player", [](Engine::SceneObject& root) {
            root.AddComponent<Engine::SpriteRenderer>();
            root.AddComponent<Engine::Animator>();
            root.AddComponent<Game::Player::PlayerController>();
            auto& mover = root.AddComponent<Game::Player::PlayerMover>();
            root.AddComponent<Game::Player::Owner::OwnerController>();
            root.AddComponent<Game::Player::Owner::OwnerCloner>().playerTemplate = PlayerTemplate();
            mover.walkEffect = &root.CreateChild("WalkEffect");
          }};
}

namespace {

Engine::Template WallTemplate() {
  return {"Wall", [](Engine::SceneObject& root) {
            root.AddComponent<Engine::SpriteRenderer>();
            // The four shadow renderers are separate children so that each can be wired to its own
            // field. CreateStage passes no wall sprites, so these walls are built without images.
            auto& wall = root.AddComponent<Game::Stage::Block::WallBlockController>();
            wall.bottomShadow = &root.CreateChild("Bottom").AddComponent<Engine::SpriteRenderer>();
            wall.rightShadow = &root.CreateChild("Right").AddComponent<Engine::SpriteRenderer>();
            wall.bothShadow = &root.CreateChild("Both").AddComponent<Engine::SpriteRenderer>();
            wall.lineShadow = &root.CreateChild("Line").AddComponent<Engine::SpriteRenderer>();
          }};
}

Engine::Template GoalTemplate() {
  return {"Goal", [](Engine::SceneObject& root) {
            auto& goal = root.AddComponent<Game::Stage::Block::GoalController>();
            root.CreateChild("GoalSprite").AddComponent<Engine::SpriteRenderer>();
            goal.textAnimator = &root.CreateChild("Text").AddComponent<Engine::Animator>();
          }};
}

Engine::SceneObject& UiObject(const std::string& name, Engine::Transform* parent) {
  Engine::SceneObject& object = Engine::CreateObject(name, parent);
  object.AddComponent<Engine::RectTransform>();
  return object;
}

// A button as the scenes make them: an image, a fader, and a face child that sinks when held.
ButtonController& MakeButton(const std::string& name, Engine::Transform* parent, int id,
                             const std::string& action) {
  // UiObject supplies the RectTransform, which CreateHud later fetches from the retry and settings
  // buttons.
  Engine::SceneObject& object = UiObject(name, parent);
  object.AddComponent<Engine::UiImage>();
  object.AddComponent<Engine::GroupFader>();
  UiObject(name + "Face", &object.GetTransform()).AddComponent<Engine::UiImage>();
  auto& button = object.AddComponent<ButtonController>();
  // These fields are set after the component has been added, so the callers open a build around
  // this function and close it only when id, offset and action are in place.
  button.id = id;
  button.pressOffsetY = 10.0f;
  button.action = action;
  return button;
}

}  // namespace

// The tag becomes a prefix of the frame names: "s0_owner" gives "s0_owner_idle", "s0_owner_walk",
// "s0_owner_clear/0" and "s0_owner_clear/1". The clear state starts from any state, does not loop
// and has no transition out of its own, so a character that has cleared stays in it. The broken
// catalogue tests use this text as their valid controller, so it must go on satisfying the
// catalogue loader.
std::string SkinControllerText(std::string_view tag) {
  const std::string t(tag);
  return "default = \"idle\"\n"
         "[parameters]\nisMove = \"bool\"\nclear = \"trigger\"\n"
         "[states.idle]\nframes = [\"" +
         t +
         "_idle\"]\nfps = 4\n"
         "[states.walk]\nframes = [\"" +
         t +
         "_walk\"]\nfps = 10\n"
         "[states.clear]\nframes = [\"" +
         t + "_clear/0\", \"" + t +
         "_clear/1\"]\nfps = 10\n"
         "loop = false\nevents = [{ time = \"end\", call = \"OnEndClearAnim\" }]\n"
         "[[transitions]]\nfrom = \"any\"\nto = \"clear\"\nwhen = [\"clear\"]\n"
         "[[transitions]]\nfrom = \"idle\"\nto = \"walk\"\nwhen = [\"isMove\"]\n"
         "[[transitions]]\nfrom = \"walk\"\nto = \"idle\"\nwhen = [\"!isMove\"]\n";
}

PlayWorld::PlayWorld() {
  ResetGameplayState();
  // The fixed step makes frame counts repeatable, and tests that count walking frames depend on
  // it. On a platform that is not headless the cast gives null and the step is left alone.
  if (auto* headless = dynamic_cast<Engine::HeadlessPlatform*>(&Runtime().GetPlatform()))
    headless->SetFixedStep(STEP);
  for (std::string_view effect : EFFECTS)
    Engine::ClipLibrary::Add(Engine::SoundClip::Constant(std::string(effect), 0.1f, 0.05f));
  Engine::ClipLibrary::Add(Engine::SoundClip::Constant("stage0", 0.1f, 30.0f));
  // Each id equals its index in the list, giving skins 0, 1 and 2 with tags such as "s1_owner" and
  // "s1_clone". Owner and clone sets are loaded separately, so a test can tell them apart by
  // comparing controllers.
  for (int i = 0; i < 3; ++i) {
    Game::Player::Skin::SkinData skin;
    skin.Id = i;
    skin.Name = "skin" + std::to_string(i);
    Engine::AssetError error;
    const std::string tag = "s" + std::to_string(i);
    skin.OwnerController = Engine::AnimatorControllerLoader::LoadText(
        SkinControllerText(tag + "_owner"), tag + "_owner", error, false);
    skin.CloneController = Engine::AnimatorControllerLoader::LoadText(
        SkinControllerText(tag + "_clone"), tag + "_clone", error, false);
    // A controller that fails to load is recorded as a test failure but does not stop the loop;
    // the skin is still added. Both loads share one error object.
    EXPECT_TRUE(skin.OwnerController && skin.CloneController) << error.Message();
    skins.SkinDataList.push_back(std::move(skin));
  }
}

// The destructor body runs before the members and the base class are torn down, so the static skin
// state is reset while the catalogue in skins still exists.
PlayWorld::~PlayWorld() {
  ResetGameplayState();
}

// The stored id has to be written between creating the save manager and building the skin manager,
// which restores its skin from that key. With a negative id the key is not written, as on a new
// installation. An id outside the catalogue is stored as given, so tests can check the fallback.
void PlayWorld::CreateServices(int storedSkinId) {
  CreateSaveManager();
  if (storedSkinId >= 0)
    Common::Save::SaveManager::I()->Set(Common::Save::SaveManager::SaveKeyInt::SKIN_ID,
                                        storedSkinId);
  Engine::Instantiate({"Audio", [](Engine::SceneObject& root) {
                         auto& manager = root.AddComponent<Common::Audio::AudioManager>();
                         auto& bgmObject = root.CreateChild("BGM");
                         bgmObject.AddComponent<Engine::SoundSource>().SetLoop(true);
                         auto& bgm = bgmObject.AddComponent<Common::Audio::BGMManager>();
                         bgm.SetRandomClips({Engine::ClipLibrary::Find("stage0")});
                         auto& se = root.CreateChild("SE").AddComponent<Common::Audio::SEManager>();
                         // Looks up the clips that the constructor registered, so the names must
                         // already be in the library here.
                         se.SetClips(Common::Audio::ClipData::FromLibrary(EFFECTS));
                         manager.SetBGMManager(&bgm);
                         manager.SetSEManager(&se);
                       }});
  Engine::CreateObject("Transition").AddComponent<Common::Transition::TransitionManager>();
  // The catalogue pointer is assigned inside the build, so it is set by the time the build ends.
  // It points at the fixture's own member, so changes a test makes to skins before this call are
  // what the manager sees.
  Engine::World::Current().BeginBuild();
  auto& manager = Engine::CreateObject("Skin").AddComponent<Game::Player::Skin::SkinManager>();
  manager.skinDataHolder = &skins;
  skinManager = &manager;
  Engine::World::Current().EndBuild();
}

// Created on first use, so the pad, the HUD and single buttons share one canvas whichever is made
// first.
Engine::SceneObject& PlayWorld::Canvas() {
  if (!canvas) {
    Engine::SceneObject& root = UiObject("Canvas", nullptr);
    root.AddComponent<Engine::Canvas>();
    canvas = &root;
  }
  return *canvas;
}

ButtonController& PlayWorld::AddButton(const std::string& name, int id, const std::string& action) {
  Engine::World::Current().BeginBuild();
  ButtonController& button = MakeButton(name, &Canvas().GetTransform(), id, action);
  Engine::World::Current().EndBuild();
  return button;
}

void PlayWorld::CreatePad() {
  Engine::World::Current().BeginBuild();
  Engine::SceneObject& parent = UiObject("Pad", &Canvas().GetTransform());
  padParent = &parent;
  // The position in this array counts three times: it is the index in pad, the index in the
  // listener's buttons, and the source of the id. Left, right, clone and switch get -1, -2, -3 and
  // -4, which keeps them apart from the HUD ids 0, 1 and 2. The name also serves as the action
  // that Press takes.
  const char* names[] = {"left", "right", "clone", "switch"};
  for (int i = 0; i < 4; ++i)
    pad[static_cast<std::size_t>(i)] =
        &MakeButton(names[i], &parent.GetTransform(), -1 - i, names[i]);
  auto& input = Engine::CreateObject("Input").AddComponent<Game::Input::InputListener>();
  for (std::size_t i = 0; i < pad.size(); ++i) input.buttons[i] = pad[i];
  input.buttonParentObj = &parent;
  listener = &input;
  Engine::World::Current().EndBuild();
}

void PlayWorld::CreateHud() {
  Engine::World::Current().BeginBuild();
  Engine::Transform* root = &Canvas().GetTransform();
  auto& caption = UiObject("StageNo", root).AddComponent<Engine::UiText>();
  auto& retryText = UiObject("RetryText", root).AddComponent<Engine::GroupFader>();
  Engine::SceneObject& overlay = UiObject("RetryScreen", root);
  retryButton = &MakeButton("Retry", root, 0, "retry");
  settingsButton = &MakeButton("Settings", root, 1, "settings");
  selectButton = &MakeButton("Select", root, 2, "select");
  auto& ui = Engine::CreateObject("HUD").AddComponent<Game::UI::GameUIController>();
  ui.stageNoText = &caption;
  ui.retryTextGroup = &retryText;
  ui.retryScreen = &overlay;
  ui.retryButton = retryButton->Object().GetComponent<Engine::RectTransform>();
  ui.settingsButton = settingsButton->Object().GetComponent<Engine::RectTransform>();
  // Without a pad this reference is empty, so CreatePad has to come first.
  ui.inputListener = listener;
  // Capturing the reference ui refers to the controller itself and not to a local variable, so the
  // callbacks remain valid after this function returns, for as long as the controller lives.
  retryButton->onClick.push_back([&ui] { ui.OnRetryButton(); });
  settingsButton->onClick.push_back([&ui] { ui.OnSettingsButton(); });
  selectButton->onClick.push_back([&ui] { ui.OnSelectButton(); });
  hud = &ui;
  Engine::World::Current().EndBuild();
}

void PlayWorld::CreateStage(const std::vector<std::string>& rows, int cloneLimit, int stageCount) {
  std::string map;
  for (const std::string& row : rows) map += row + "\n";
  const auto parsed = InlineStage::Load(InlineStage::Text(map, cloneLimit));
  // When the map does not load, nothing is built and stageManager and ownerManager keep their
  // former values, so a test that goes on must not assume they are set.
  if (!parsed) return;
  // The catalogue holds identical copies, so whichever stage of it is loaded shows the same map.
  stages.StageDataList.assign(static_cast<std::size_t>(stageCount), *parsed);

  Engine::SceneObject& stageParent = Engine::CreateObject("StageParent");
  Engine::World::Current().BeginBuild();
  // The build receives the address of the stages member, so the catalogue must stay in place while
  // the stage objects use it. Wall is the only terrain kind given a template.
  const auto built = Game::Stage::StageObjects::Build(
      Engine::CreateObject("Stage"),
      {.holder = &stages,
       .inputListener = listener.Get(),
       .stageParent = &stageParent.GetTransform(),
       .terrainTemplates = {{Game::Rules::CellKind::Wall, WallTemplate()}},
       .goalTemplate = GoalTemplate(),
       .wallBlockSprites = {},
       .playerTemplate = PlayerTemplate()});
  Engine::World::Current().EndBuild();
  stageManager = &built.stageManager;
  ownerManager = &built.ownerManager;
}

// The stage is loaded only after all the objects exist. Waiting 1.5 s is 90 frames at 60 per
// second, and the sounds of that time are then dropped, so Sounds starts empty for the test's own
// actions. The services are created without a stored skin, so play begins with skin 0.
void PlayWorld::StartStage(const std::vector<std::string>& rows, int cloneLimit, int stageId) {
  CreateServices();
  CreatePad();
  CreateHud();
  CreateStage(rows, cloneLimit, Game::GameManager::GameParameter::FINAL_STAGE_ID);
  Game::GameManager::GameStateHandler::OnLoad(stageId);
  Wait(1.5f);
  ClearSounds();
}

void PlayWorld::Press(std::string_view action, int framesAfter) {
  // An action without a button fails the test but does not end it; the frames below still run.
  EXPECT_TRUE(Engine::InputBindings::Press(action)) << "no button on screen for " << action;
  Step(framesAfter);
}

void PlayWorld::Wait(float seconds) {
  Runtime().RunFor(seconds);
}

std::vector<std::string> PlayWorld::Sounds() const {
  const std::vector<std::string> all = TraceArgs("se");
  // The mark is a position in the whole trace. With four effects and a mark of 3, only the fourth
  // is returned. The minimum keeps the start inside the list if the trace has become shorter than
  // the mark: mark 5 with three effects gives an empty result, not an iterator past the end.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(soundMark, all.size())), all.end()};
}

void PlayWorld::ClearSounds() {
  soundMark = TraceArgs("se").size();
}

Game::Player::Owner::OwnerController* PlayWorld::Owner(int index) const {
  const auto& list = Game::Player::Owner::OwnerManager::OwnerControllers();
  // The negative check must come first, because the cast would turn -1 into a huge index. Null can
  // also come from a valid index, when the character in that entry has left the board.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].Get();
}

Game::Player::PlayerController* PlayWorld::Character(int index) const {
  auto* owner = Owner(index);
  // Passes on the null from Owner, so a test can use it to check that a character is no longer on
  // the board.
  return owner ? owner->Object().GetComponent<Game::Player::PlayerController>() : nullptr;
}

std::string PlayWorld::OwnerLetters() const {
  std::string letters;
  const auto& list = Game::Player::Owner::OwnerManager::OwnerControllers();
  // The empty entry is tested before IsOwner is called on it. An owner, a character that fell out
  // and another character read "O-c", so letter positions match the indices that Owner and
  // Character take.
  for (const auto& entry : list) letters += !entry ? '-' : entry->IsOwner() ? 'O' : 'c';
  return letters;
}

}  // namespace StackstepTests
