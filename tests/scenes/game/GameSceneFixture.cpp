/*
 * Runs the real game scene for the tests, one small time step after another, and feeds it presses.
 * A test picks its stage first, then starts the game, which builds the scene and waits for Play;
 * after that it presses buttons or keys, lets frames pass and reads the grid, the pad and the
 * sounds back. Presses on the pad go through the input bindings, while keys and gamepad buttons
 * are queued and handed over by an input hook in the next frame. Static state of the game outlives
 * a scene, so it is reset both before and after each test.
 */
#include "tests/scenes/game/GameSceneFixture.h"

#include "common/ButtonController.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteLibrary.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/PlayerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/player/skin/SkinManager.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageViews.h"
#include "game/stage/block/GoalController.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneDump.h"
#include "scenes/game/StageFileWatcher.h"
#include "scenes/game/StageOverride.h"
#include "scenes/shared/ServiceObjects.h"
#include "scenes/shared/StageCatalogue.h"
#include "screens/editor/EditorController.h"
#include "tests/game/stage/InlineStage.h"

namespace StackstepTests {

namespace {

// These classes keep static state that would carry over from one test to the next in the same
// process. A new class with static state that the game scene uses needs its reset here.
void ResetGameState() {
  Game::Stage::StageViews::ResetForTests();
  Game::Stage::Block::GoalController::IsGoalSoundDone = false;
  Game::Input::InputListener::ResetForTests();
  Common::ButtonController::ResetForTests();
  Game::Player::Skin::SkinManager::ResetForTests();
  Scenes::StageCatalogue::ResetForTests();
  Scenes::StageOverride::ResetForTests();
  Scenes::StageFileWatcher::ResetForTests();
  Game::GameManager::CustomStage::ResetForTests();
  Editor::EditorController::ResetForTests();
}

// Sprites, shaders and the font once per test process: they never change.
void LoadRenderAssetsOnce() {
  // The initialiser of a static local runs once. It returns true even after a failed load, so the
  // error is reported in the first test only and the load is not tried again.
  static const bool loaded = [] {
    // A real window's fixture loads them before it opens the window.
    if (!Engine::SpriteLibrary::Names().empty()) return true;
    const auto error =
        Engine::LoadRenderAssets(std::filesystem::path(STACKSTEP_BINARY_DIR) / "assets");
    EXPECT_FALSE(error.has_value()) << (error ? error->Message() : "");
    return true;
  }();
  (void)loaded;
}

// Short silent clips under every name the game plays: the tests look at which effects start,
// not at their sound.
void AddClips() {
  // Constant samples of 0.0 are silence. Music lasts 30 s and effects 0.1 s.
  auto add = [](const char* name, float seconds) {
    Engine::ClipLibrary::Add(Engine::SoundClip::Constant(name, 0.0f, seconds));
  };
  for (const char* name : Scenes::ServiceObjects::MUSIC_NAMES) add(name, 30.0f);
  for (const char* name : Scenes::ServiceObjects::STAGE_MUSIC_NAMES) add(name, 30.0f);
  for (const char* name : Scenes::ServiceObjects::EFFECT_NAMES) add(name, 0.1f);
}

}  // namespace

GameSceneFixture::GameSceneFixture(const PlatformMaker& makePlatform)
    : ServiceFixture(makePlatform) {
  ResetGameState();
  LoadRenderAssetsOnce();
  AddClips();
  options.AssetDir = std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets";
  // The cast is valid only for the headless platform, hence the check.
  if (Runtime().GetPlatform().IsHeadless())
    static_cast<Engine::HeadlessPlatform&>(Runtime().GetPlatform()).SetFixedStep(STEP);
  // The builder keeps a pointer to this fixture, so the scene must not be built after the fixture
  // is gone.
  Runtime().Scenes().RegisterScene(Scenes::GameScene::NAME, [this](Engine::World& world) {
    Scenes::GameScene::Build(world, options);
  });
}

// Runs before the base class destructor, while the runtime still exists.
GameSceneFixture::~GameSceneFixture() {
  ResetGameState();
}

Game::Stage::StageData GameSceneFixture::ParseStage(std::string_view toml) {
  // A stage that does not load becomes an empty one, so the caller carries on with valid data.
  return InlineStage::Load(toml).value_or(Game::Stage::StageData{});
}

Game::Stage::StageData GameSceneFixture::SmallStage() {
  return ParseStage(InlineStage::WithClones(1, R"(
...G
S...
####
)"));
}

// Must come before StartGame(). stageId is not checked against count, which lets a test ask for
// stage 19 of 18.
void GameSceneFixture::UseStage(const Game::Stage::StageData& data, int stageId, int count) {
  Game::Stage::StageDataHolder holder;
  holder.StageDataList.assign(static_cast<std::size_t>(count), data);
  Scenes::StageCatalogue::Install(std::move(holder));
  Engine::PreferenceStore::I().SetInt("STAGE_ID", stageId);
}

void GameSceneFixture::StartGame() {
  // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for itself.
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(Scenes::GameScene::NAME));
  using Game::GameManager::GameStateHandler;
  ASSERT_TRUE(RunUntil([] {
    return GameStateHandler::Current() == GameStateHandler::GameState::Play;
  })) << "the stage never reached Play";
  // Start-up sounds are dropped, so a test's first TakeSounds() begins with its own actions.
  TakeSounds();
}

void GameSceneFixture::Press(std::string_view action, int frames) {
  ASSERT_TRUE(Engine::InputBindings::Press(action)) << "no '" << action << "' button on screen";
  Runtime().RunFrames(frames);
}

void GameSceneFixture::BindKeysOnce() {
  // A second call would bind the layout again and add another hook.
  if (keysBound) return;
  keysBound = true;
  Common::ButtonController::BindGameKeys();
  Runtime().AddInputHook([this](Engine::InputState& input, float) {
    for (Engine::Key key : keysToPress) input.PressKey(key);
    for (Engine::GamepadButton button : padsToPress) input.PressButton(button);
    // The queues are emptied after one use: a key is pressed once and then stays down until it is
    // released.
    keysToPress.clear();
    padsToPress.clear();
  });
}

void GameSceneFixture::HitKey(Engine::Key key, int frames) {
  BindKeysOnce();
  keysToPress.push_back(key);
  // The hook presses the key in this frame; the release shows in the next. HitKey(key) thus runs 1
  // + 3 frames in all.
  Runtime().RunFrames(1);
  Runtime().Input().ReleaseKey(key);
  Runtime().RunFrames(frames);
}

void GameSceneFixture::HitPad(Engine::GamepadButton button, int frames) {
  BindKeysOnce();
  padsToPress.push_back(button);
  Runtime().RunFrames(1);
  Runtime().Input().ReleaseButton(button);
  Runtime().RunFrames(frames);
}

void GameSceneFixture::HoldKey(Engine::Key key, float seconds) {
  BindKeysOnce();
  keysToPress.push_back(key);
  Run(seconds);
  Runtime().Input().ReleaseKey(key);
}

void GameSceneFixture::Run(float seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.3 / 0.01 may come out just under 30 and would
  // otherwise be cut to 29.
  const int frames = static_cast<int>(seconds / STEP + 0.5f);
  Runtime().RunFrames(frames);
}

bool GameSceneFixture::RunUntil(const std::function<bool()>& done, float limitSeconds) {
  const double end = Now() + limitSeconds;
  // The condition is tested before the first frame, so one that already holds costs no time. It is
  // tested again after the last frame, before the limit is.
  while (!done()) {
    if (Now() > end) return false;
    Runtime().RunFrames(1);
  }
  return true;
}

void GameSceneFixture::Move(std::string_view action) {
  Press(action, 1);
  using Game::Player::Owner::OwnerManager;
  // Waits for the move to start, or the next wait would end at once. The result is ignored: a move
  // that never starts just uses up the 0.1 s.
  RunUntil([] { return OwnerManager::IsProcessing; }, 0.1f);
  ASSERT_TRUE(RunUntil([] { return !OwnerManager::IsProcessing; }, 2.0f));
  Runtime().RunFrames(2);
}

std::vector<std::string> GameSceneFixture::Grid() {
  return Scenes::GameSceneDump::GridRows();
}

std::vector<std::string> GameSceneFixture::Bottom(int rows) {
  std::vector<std::string> grid = Grid();
  // A grid no taller than asked for is returned whole; otherwise end() - rows would point before
  // its start. With six rows, Bottom(2) gives rows 4 and 5.
  if (static_cast<int>(grid.size()) <= rows) return grid;
  return {grid.end() - rows, grid.end()};
}

Common::ButtonController& GameSceneFixture::PadButton(std::string_view action) {
  // The order must match that of the listener's buttons, since the position found here is used as
  // the index there. The listener is not checked for null, so the game scene must be running.
  static constexpr std::string_view ACTIONS[] = {"left", "right", "clone", "switch"};
  std::size_t index = 0;
  while (index < 4 && ACTIONS[index] != action) ++index;
  auto* listener = Engine::FindComponent<Game::Input::InputListener>();
  return *listener->buttons.at(index);
}

std::string GameSceneFixture::PadEnabled() {
  std::string out;
  const char letters[] = {'L', 'R', 'C', 'S'};
  const char* actions[] = {"left", "right", "clone", "switch"};
  // With all but the clone button enabled the result is "LR-S".
  for (int i = 0; i < 4; ++i) out += PadButton(actions[i]).enabled ? letters[i] : '-';
  return out;
}

std::vector<std::string> GameSceneFixture::TakeSounds(bool withButtons) {
  const std::vector<std::string> all = TraceArgs("se");
  std::vector<std::string> fresh;
  // The trace keeps growing, so reading resumes at the last count seen: with 5 seen and 8 now,
  // entries 5 to 7 are looked at. The min keeps the start within a trace that has become shorter.
  for (std::size_t i = std::min(soundsSeen, all.size()); i < all.size(); ++i)
    if (withButtons || (all[i] != "buttonDown" && all[i] != "buttonUp")) fresh.push_back(all[i]);
  // Button sounds left out above count as seen too; a later call with withButtons does not bring
  // them back.
  soundsSeen = all.size();
  return fresh;
}

double GameSceneFixture::Now() {
  return Runtime().Time();
}

}  // namespace StackstepTests
