/*
 * Adds the menu scenes to the runtime of the game scene fixture, so that tests can load them by
 * name and move between them. A test calls UseCatalogue first, which prepares the stages and the
 * stored progress, then Open, and then runs frames until the scene it expects is active.
 */
#include "tests/screens/MenuSceneFixture.h"

#include "engine/input/InputBindings.h"
#include "engine/prefs/PreferenceStore.h"
#include "scenes/editor/EditorScene.h"
#include "scenes/select/SelectScene.h"
#include "scenes/thanks/ThanksScene.h"
#include "scenes/title/TitleScene.h"

namespace StackstepTests {

MenuSceneFixture::MenuSceneFixture(const PlatformMaker& makePlatform)
    : GameSceneFixture(makePlatform) {
  Scenes::TitleScene::Register(Runtime().Scenes(), options);
  Scenes::SelectScene::Register(Runtime().Scenes(), options);
  Scenes::ThanksScene::Register(Runtime().Scenes(), options);
  Scenes::EditorScene::Register(Runtime().Scenes());
}

void MenuSceneFixture::UseCatalogue(int count, int stageId, const std::string& clearStageIds) {
  UseStage(ParseStage(SMALL_STAGE), stageId, count);
  // With an empty list the key is not written at all, instead of being stored as an empty string.
  if (!clearStageIds.empty())
    Engine::PreferenceStore::I().SetString("CLEAR_STAGE_IDS", clearStageIds);
}

void MenuSceneFixture::Open(const char* name) {
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(name));
  Runtime().RunFrames(1);
}

std::string MenuSceneFixture::ActiveScene() {
  return Runtime().Scenes().ActiveSceneName();
}

bool MenuSceneFixture::RunUntilScene(std::string_view name, float limitSeconds) {
  return RunUntil([&] { return ActiveScene() == name; }, limitSeconds);
}

bool MenuSceneFixture::OnScreen(std::string_view action) {
  return Engine::InputBindings::Resolve(action) != nullptr;
}

}  // namespace StackstepTests
