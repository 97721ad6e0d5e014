// The settings window on the menus: the gear of the title and of the stage select opens the same
// window as the game's, without its way to stage select, and while it is open the keys are its
// own.
#include <gtest/gtest.h>

#include <string>

#include "common/save/SaveManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Engine::Key;
using Game::GameManager::GameStateHandler;

class MenuSettingsTest : public MenuSceneFixture,
                         public ::testing::WithParamInterface<const char*> {
 protected:
  static Engine::SceneObject& Window() {
    return *Engine::World::Current().FindObject("SettingsCanvas")->FindChild("SettingsWindow");
  }
};

TEST_P(MenuSettingsTest, TheGearOpensTheSameWindowWhoseKeysAreItsOwn) {
  UseCatalogue(6);
  Open(GetParam());
  Run(1.5f);
  ASSERT_FALSE(Window().ActiveInHierarchy());
  const GameStateHandler::GameState state = GameStateHandler::Current();
  Press("gear");
  ASSERT_TRUE(Window().ActiveInHierarchy());
  for (const char* action : {"skin", "volume", "close"}) EXPECT_TRUE(OnScreen(action)) << action;
  EXPECT_FALSE(OnScreen("select")) << "the menus need no way to stage select";
  EXPECT_TRUE(Window().FindChild("Panel/View/Content/MusicPanel")->ActiveInHierarchy());
  EXPECT_TRUE(Window().FindChild("Panel/View/Content/EffectsPanel")->ActiveInHierarchy());

  // Enter presses the window's skin button, not a stage or play; Escape shuts the window only.
  HitKey(Key::Enter);
  EXPECT_EQ(Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::SKIN_ID), 1);
  HitKey(Key::Escape);
  Run(0.5f);
  EXPECT_FALSE(Window().ActiveInHierarchy());
  EXPECT_EQ(ActiveScene(), GetParam());
  EXPECT_FALSE(Runtime().QuitRequested());
  EXPECT_EQ(GameStateHandler::Current(), state) << "the menus have no game state to resume";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuSettingsTest, ::testing::Values("Title", "Select"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace StackstepTests
