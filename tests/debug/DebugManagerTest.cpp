// The stage keys: a bracket going down loads the previous or the next stage through the hub, once
// per press, the left key first.
#include "debug/DebugManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/transition/TransitionManager.h"
#include "engine/core/Objects.h"
#include "engine/input/InputState.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Engine::Key;
using Game::GameManager::GameStateHandler;

// Frame by frame, the keys held: "[" and "]" in a string, "" for none.
struct KeyCase {
  const char* story;
  int startStage;
  std::vector<std::string> frames;
  // Stage ids the hub must publish, in order; an id that repeats is a second load of the same
  // stage.
  std::vector<int> loads;
};

class DebugManagerTest : public ServiceFixture {
 protected:
  // The recording of loads starts before the manager exists, and one frame runs so that the
  // manager is in place before a test plays keys.
  DebugManagerTest() {
    CreateSaveManager();
    Engine::CreateObject("Transition").AddComponent<Common::Transition::TransitionManager>();
    Runtime().Scenes().RegisterScene("Title", [](Engine::World& world) {
      world.CreateObject("TitleRoot").AddComponent<Common::Transition::TransitionManager>();
    });
    // Each frame both brackets are set anew from the script, so a key stays held while consecutive
    // entries name it and is released by the first entry that does not. Past the end of the script
    // the frame counts as "".
    Runtime().AddInputHook([this](Engine::InputState& input, float) {
      const std::string held = frame < script.size() ? script[frame] : "";
      ++frame;
      // The first element spells out std::pair so that the list's type can be deduced; the second
      // may then be bare braces.
      for (const auto& [c, key] : {std::pair{'[', Key::LeftBracket}, {']', Key::RightBracket}}) {
        if (held.find(c) != std::string::npos)
          input.PressKey(key);
        else
          input.ReleaseKey(key);
      }
    });
    subscription =
        GameStateHandler::OnLoadEvent().Subscribe([this](std::int32_t id) { loads.push_back(id); });
    debugObject = &Engine::CreateObject("Debug");
    manager = &debugObject->AddComponent<Debugs::DebugManager>();
    Step();
  }

  // Plays `keys` from the next frame on, one entry a frame, then two quiet frames.
  void Play(std::vector<std::string> keys) {
    script = std::move(keys);
    frame = 0;
    // The two extra frames find no script entry and release both keys, so the next Play starts
    // with a fresh press.
    Step(static_cast<int>(script.size()) + 2);
  }

  std::vector<std::string> script;
  std::size_t frame = 0;
  std::vector<int> loads;
  // Declared after `loads`, so it is destroyed before the vector its handler appends to.
  Engine::Subscription subscription;
  Engine::SceneObject* debugObject = nullptr;
  Debugs::DebugManager* manager = nullptr;
};

class DebugKeyStoryTest : public DebugManagerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DebugKeyStoryTest, LoadsOneStagePerPress) {
  const KeyCase& c = GetParam();
  // Sets the stage the keys count from. The hub publishes this load too, so the record is emptied
  // before the script plays.
  GameStateHandler::OnLoad(c.startStage);
  loads.clear();
  Play(c.frames);
  EXPECT_EQ(loads, c.loads) << c.story;
}

// Holding "[" for four frames from stage 5 gives one load, 4; a released frame in between gives 4
// and then 3. At stage 1 the left key still loads, but the id stays 1.
INSTANTIATE_TEST_SUITE_P(
    Stories, DebugKeyStoryTest,
    ::testing::Values(KeyCase{"left bracket: the previous stage", 5, {"["}, {4}},
                      KeyCase{"right bracket: the next stage", 5, {"]"}, {6}},
                      KeyCase{"both in one frame: the left key wins", 5, {"[]"}, {4}},
                      KeyCase{"held for frames: one load only", 5, {"[", "[", "[", "["}, {4}},
                      KeyCase{"pressed twice: two steps back", 5, {"[", "", "["}, {4, 3}},
                      KeyCase{"right held, left pressed meanwhile", 5, {"]", "]", "[]"}, {6, 5}},
                      KeyCase{"never below stage 1", 1, {"[", "", "["}, {1, 1}},
                      KeyCase{"no key: nothing", 5, {"", ""}, {}}));

TEST_F(DebugManagerTest, TheNextStageAfterTheFinalOneIsTheTitleScreen) {
  GameStateHandler::OnLoad(17);
  loads.clear();
  Play({"]", "", "]"});
  // From 17 the first press loads 18; the second publishes no further id and leads to the Title
  // scene instead.
  EXPECT_EQ(loads, (std::vector<int>{18}));
  Step(10);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Title");
}

TEST_F(DebugManagerTest, SwitchedOffOrDestroyedItIgnoresTheKeys) {
  GameStateHandler::OnLoad(5);
  loads.clear();
  manager->SetEnabled(false);
  Play({"]"});
  // The component is enabled again while its object is inactive, so each of the two switches is
  // tried alone.
  debugObject->SetActive(false);
  manager->SetEnabled(true);
  Play({"]"});
  EXPECT_TRUE(loads.empty());

  debugObject->SetActive(true);
  Play({"]"});
  // The result is 6 and not 8: the two ignored presses were not saved up and did not move the
  // stage.
  EXPECT_EQ(loads, (std::vector<int>{6}));

  Engine::Destroy(*debugObject);
  // The empty first entry lets a frame pass between the Destroy and the press.
  Play({"", "["});
  EXPECT_EQ(loads, (std::vector<int>{6}));
}

}  // namespace
}  // namespace StackstepTests
