/*
 * Drives scene loading and unloading in a headless runtime and checks when scenes are built,
 * replaced and reported. A request returns an operation whose progress climbs to 0.9 and waits
 * there until activation is allowed; the scene change itself happens inside a runtime step. Tests
 * therefore alternate between requesting, stepping and looking at the world. The fixture registers
 * three scenes, each with one root that logs its lifecycle into a shared journal, and collects
 * logged errors in a list.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Trace.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

using Engine::LoadSceneMode;
using Engine::SceneObject;

// Global because the probes are created inside scene builders and have no link to the fixture. It
// outlives a single test, so SetUp clears it.
std::vector<std::string> journal;

// Writes its lifecycle into the journal, tagged with its object's name.
class Probe : public Engine::Component {
 protected:
  void OnCreated() override { journal.push_back(Object().Name() + ":created"); }
  void OnStarted() override { journal.push_back(Object().Name() + ":started"); }
  void Update(float) override { journal.push_back(Object().Name() + ":update"); }
  void OnDestroyed() override { journal.push_back(Object().Name() + ":destroyed"); }
};

// Looks for a sibling root that its scene builds after it.
class SiblingFinder : public Engine::Component {
 public:
  // Holds what was visible at the moment of the created notice; later changes to the world do not
  // alter it.
  bool SawSibling = false;

 protected:
  void OnCreated() override { SawSibling = Object().GetWorld().FindObject("Second") != nullptr; }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Engine::Log::SetQuiet(true);
    // The sink captures the fixture, so TearDown has to remove it before the fixture is destroyed.
    Engine::Log::SetErrorSink([this](const std::string& m) { errors.push_back(m); });
    for (const char* name : {"Title", "Select", "Overlay"}) {
      // The builder runs later, when the scene is loaded, so it keeps its own copy of the name.
      // "Title" builds one root called "TitleRoot".
      scenes.RegisterScene(name, [name = std::string(name)](Engine::World& world) {
        world.CreateObject(name + "Root").AddComponent<Probe>();
      });
    }
  }
  void TearDown() override {
    Engine::Log::SetErrorSink(nullptr);
    Engine::Log::SetQuiet(false);
  }

  SceneObject* Find(const std::string& name) { return runtime.GetWorld().FindObject(name); }
  // Steps until `op` is done, at most `limit` frames; returns the frames it took.
  int StepUntilDone(const Engine::SceneLoadOperation& op, int limit = 20) {
    int frames = 0;
    // The limit keeps a held or stuck operation from looping forever. Hitting it returns 20 by
    // default with the operation still not done, so callers that need completion check it
    // themselves.
    while (!op.IsDone() && frames < limit) {
      runtime.Step();
      ++frames;
    }
    return frames;
  }

  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
  // Bound to the runtime's own manager, so the runtime has to be declared above it: members are
  // initialised in declaration order.
  Engine::SceneManager& scenes = runtime.Scenes();
  std::vector<std::string> errors;
};

TEST_F(SceneManagerTest, ProgressHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = scenes.LoadSceneAsync("Select");
  op->SetAllowSceneActivation(false);
  // One step is not enough to reach 0.9, which lets the test see progress between the two bounds.
  runtime.Step();
  EXPECT_GT(op->Progress(), 0.0f);
  EXPECT_LT(op->Progress(), 0.9f);

  // Ten frames are far more than the two a free load takes, so what stops it here is the hold. The
  // scene is not built in the meantime.
  runtime.RunFrames(10);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FALSE(scenes.IsLoaded("Select"));
  EXPECT_EQ(Find("SelectRoot"), nullptr);

  op->SetAllowSceneActivation(true);
  // Allowing activation does nothing by itself; the next step carries out the change.
  runtime.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(scenes.IsLoaded("Select"));
  ASSERT_NE(Find("SelectRoot"), nullptr);
  EXPECT_EQ(scenes.SceneName(op->Scene()), "Select");
  EXPECT_EQ(Find("SelectRoot")->Scene(), op->Scene());
}

TEST_F(SceneManagerTest, AnAllowedLoadActivatesInTheFrameItReachesNinetyPercent) {
  auto op = scenes.LoadSceneAsync("Select");
  // The first frame brings it part of the way, and the second reaches 0.9 and activates too. A
  // separate activation frame would make this 3.
  EXPECT_EQ(StepUntilDone(*op), 2);
}

TEST_F(SceneManagerTest, SingleModeReplacesEverythingButSurvivorsBeforeTheNewSceneRuns) {
  ASSERT_TRUE(scenes.LoadSceneImmediately("Title"));
  SceneObject& survivor = Engine::CreateObject("Survivor");
  survivor.AddComponent<Probe>();
  survivor.SetSurviveSceneChange(true);
  // Parented under the title's root, so it must go with that root. The Ref below can tell it is
  // gone without touching a dead object.
  SceneObject& child = Engine::CreateObject("Loose", &Find("TitleRoot")->GetTransform());
  Engine::Ref<SceneObject> titleChild(&child);
  // Gets the first start and update of both probes out of the way, so the journal holds nothing
  // but the change of scenes after it is cleared.
  runtime.Step();
  journal.clear();

  auto op = scenes.LoadSceneAsync("Select", LoadSceneMode::Single);
  StepUntilDone(*op);
  // The scene is built after the updates of the frame that completes the load, so it starts and
  // gets its first update in this extra step.
  runtime.Step();

  EXPECT_EQ(Find("TitleRoot"), nullptr);
  EXPECT_FALSE(titleChild.alive());
  EXPECT_NE(Find("Survivor"), nullptr);
  EXPECT_FALSE(scenes.IsLoaded("Title"));
  EXPECT_EQ(scenes.ActiveSceneName(), "Select");
  EXPECT_EQ(scenes.LoadedScenes(), std::vector<Engine::SceneHandle>{op->Scene()});
  // The old scene is torn down in the frame phase that builds the new one, just before it; the
  // old objects never share an update with the new scene.
  const std::vector<std::string> tail(journal.end() - 5, journal.end());
  // The survivor updates in the new scene's first frame without being created or started again,
  // and the old root has no update after its destruction.
  EXPECT_EQ(tail, (std::vector<std::string>{"TitleRoot:destroyed", "SelectRoot:created",
                                            "SelectRoot:started", "Survivor:update",
                                            "SelectRoot:update"}));
}

TEST_F(SceneManagerTest, SingleModeAlsoClearsObjectsMadeBeforeAnySceneWasLoaded) {
  Engine::CreateObject("Early");
  // The returned operation is dropped at once, and the load still goes through because it does not
  // depend on the caller keeping the handle.
  scenes.LoadSceneAsync("Title");
  runtime.RunFrames(3);
  EXPECT_EQ(Find("Early"), nullptr);
  EXPECT_NE(Find("TitleRoot"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveModeKeepsTheLoadedScenesAndTheActiveOne) {
  ASSERT_TRUE(scenes.LoadSceneImmediately("Title"));
  const Engine::SceneHandle title = scenes.ActiveScene();
  auto op = scenes.LoadSceneAsync("Overlay", LoadSceneMode::Additive);
  StepUntilDone(*op);
  runtime.Step();

  EXPECT_NE(Find("TitleRoot"), nullptr);
  ASSERT_NE(Find("OverlayRoot"), nullptr);
  EXPECT_NE(Find("OverlayRoot")->Scene(), title);
  EXPECT_TRUE(scenes.IsLoaded("Title"));
  EXPECT_TRUE(scenes.IsLoaded("Overlay"));
  // An additive load leaves the active scene alone; it changes through the explicit call further
  // down.
  EXPECT_EQ(scenes.ActiveScene(), title);
  // New roots go into the active scene.
  EXPECT_EQ(Engine::CreateObject("Later").Scene(), title);

  ASSERT_TRUE(scenes.SetActiveScene("Overlay"));
  EXPECT_EQ(Engine::CreateObject("Latest").Scene(), op->Scene());
  // A scene that is not loaded cannot become active, and the call reports that with false.
  EXPECT_FALSE(scenes.SetActiveScene("Thanks"));
}

TEST_F(SceneManagerTest, TheSceneLoadedEventFiresOnceAfterTheSceneIsBuilt) {
  std::vector<std::string> events;
  auto sub = scenes.OnSceneLoaded().Subscribe([&](const Engine::SceneEvent& e) {
    // Looking up the root inside the callback shows whether the scene already existed when the
    // event was sent.
    events.push_back(e.Name + (e.Mode == LoadSceneMode::Single ? ":single" : ":additive") +
                     (Find(e.Name + "Root") ? ":built" : ":missing"));
  });
  auto op = scenes.LoadSceneAsync("Select");
  int completions = 0;
  auto done = op->Completed().Subscribe([&](Engine::Unit) {
    ++completions;
    events.push_back("completed");
  });
  // Six frames leave room after the load completes, so a repeated event would be caught. The
  // expected order puts the loaded event ahead of the operation's own completion.
  runtime.RunFrames(6);
  EXPECT_EQ(events, (std::vector<std::string>{"Select:single:built", "completed"}));
  EXPECT_EQ(completions, 1);
}

TEST_F(SceneManagerTest, CreatedNoticesRunAfterTheWholeSceneIsBuilt) {
  SiblingFinder* finder = nullptr;
  // "First" and its component exist before "Second" does. If the created notice ran as soon as the
  // component was added, the lookup would find nothing.
  scenes.RegisterScene("Pair", [&](Engine::World& world) {
    finder = &world.CreateObject("First").AddComponent<SiblingFinder>();
    world.CreateObject("Second");
  });
  ASSERT_TRUE(scenes.LoadSceneImmediately("Pair"));
  ASSERT_NE(finder, nullptr);
  EXPECT_TRUE(finder->SawSibling);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAnErrorNotACrash) {
  ASSERT_TRUE(scenes.LoadSceneImmediately("Title"));
  auto op = scenes.LoadSceneAsync("Nowhere");
  // The failure is known from the returned operation without stepping a frame, since an
  // unregistered name has nothing to load.
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);

  // These frames prove that the failed request leaves nothing behind: the current scene stays and
  // no operation is pending.
  runtime.RunFrames(5);
  EXPECT_EQ(scenes.ActiveSceneName(), "Title");
  EXPECT_NE(Find("TitleRoot"), nullptr);
  EXPECT_EQ(scenes.PendingOperations(), 0u);

  EXPECT_FALSE(scenes.LoadSceneImmediately("Nowhere"));
  EXPECT_TRUE(scenes.UnloadSceneAsync("Nowhere")->Failed());
  // One error for each of the three failed requests: the async load, the immediate load and the
  // unload.
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SceneManagerTest, UnloadDestroysOnlyThatScenesObjects) {
  ASSERT_TRUE(scenes.LoadSceneImmediately("Title"));
  ASSERT_TRUE(scenes.LoadSceneImmediately("Overlay", LoadSceneMode::Additive));
  std::vector<std::string> unloaded;
  auto sub = scenes.OnSceneUnloaded().Subscribe(
      [&](const Engine::SceneEvent& e) { unloaded.push_back(e.Name); });

  auto op = scenes.UnloadSceneAsync("Overlay");
  // An unload obeys the same hold as a load: it waits at 0.9 with its objects still alive.
  op->SetAllowSceneActivation(false);
  runtime.RunFrames(5);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_NE(Find("OverlayRoot"), nullptr);

  op->SetAllowSceneActivation(true);
  runtime.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Find("OverlayRoot"), nullptr);
  EXPECT_NE(Find("TitleRoot"), nullptr);
  EXPECT_FALSE(scenes.IsLoaded("Overlay"));
  // Exactly one event, naming the scene that went away; the remaining scene sends none.
  EXPECT_EQ(unloaded, std::vector<std::string>{"Overlay"});
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneHandsActivityToAnother) {
  ASSERT_TRUE(scenes.LoadSceneImmediately("Title"));
  ASSERT_TRUE(scenes.LoadSceneImmediately("Overlay", LoadSceneMode::Additive));
  StepUntilDone(*scenes.UnloadSceneAsync("Title"));
  // Title was the active scene, so removing it must pass the role on, here to the one scene left.
  EXPECT_EQ(scenes.ActiveSceneName(), "Overlay");

  auto last = scenes.UnloadSceneAsync("Overlay");
  // Refused at once, without a step, so that some scene remains loaded.
  EXPECT_TRUE(last->Failed()) << "the only loaded scene stays";
  EXPECT_NE(Find("OverlayRoot"), nullptr);
}

TEST_F(SceneManagerTest, AHeldLoadDoesNotBlockALaterOne) {
  ASSERT_TRUE(scenes.LoadSceneImmediately("Title"));
  auto held = scenes.LoadSceneAsync("Select");
  held->SetAllowSceneActivation(false);
  auto overlay = scenes.LoadSceneAsync("Overlay", LoadSceneMode::Additive);
  StepUntilDone(*overlay);
  EXPECT_TRUE(overlay->IsDone());
  EXPECT_FALSE(held->IsDone());
  // The held load has not replaced anything, and the additive one does not claim the active role.
  EXPECT_EQ(scenes.ActiveSceneName(), "Title");
}

TEST_F(SceneManagerTest, TwoReadyLoadsChangeTheSceneOneFrameApartInRequestOrder) {
  auto first = scenes.LoadSceneAsync("Title");
  auto second = scenes.LoadSceneAsync("Select");
  // Both loads are ready by the second frame, but one change of scene is made per frame, so the
  // later request has to wait for frame 3.
  runtime.RunFrames(2);
  EXPECT_TRUE(first->IsDone());
  EXPECT_FALSE(second->IsDone());
  runtime.Step();
  EXPECT_TRUE(second->IsDone());
  runtime.Step();
  EXPECT_EQ(Find("TitleRoot"), nullptr);
  // Both are Single loads, so the one requested last is what remains.
  EXPECT_EQ(scenes.ActiveSceneName(), "Select");
}

TEST_F(SceneManagerTest, EachChangeOfTheActiveSceneIsTraced) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the six X characters in place, which is why it gets the string's own writable
  // buffer. The unique directory keeps parallel runs apart.
  std::string dir = (fs::temp_directory_path() / "stackstep-scene-trace-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/trace.txt";
  ASSERT_FALSE(Engine::Trace::Open(path));

  ASSERT_TRUE(scenes.LoadSceneImmediately("Title"));
  StepUntilDone(*scenes.LoadSceneAsync("Overlay", LoadSceneMode::Additive));
  scenes.SetActiveScene("Overlay");
  scenes.SetActiveScene("Overlay");  // no change, no line
  StepUntilDone(*scenes.LoadSceneAsync("Select"));
  // Closed before reading, so that all lines have reached the file.
  Engine::Trace::Close();

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Times are runtime seconds at 0.1 per frame. The immediate load comes before any step, at
  // 0.000. The additive load takes two frames but writes no line; making it active does, at 0.200.
  // The next load takes two more frames and gives 0.400.
  EXPECT_EQ(text.str(), "0.000 scene Title\n0.200 scene Overlay\n0.400 scene Select\n");
  fs::remove_all(dir);
}

TEST_F(SceneManagerTest, AHeldLoadReleasedAfterALaterOneActivatedStillReplacesIt) {
  auto held = scenes.LoadSceneAsync("Select");
  held->SetAllowSceneActivation(false);
  auto later = scenes.LoadSceneAsync("Title");
  StepUntilDone(*later);
  EXPECT_EQ(scenes.ActiveSceneName(), "Title");
  EXPECT_FLOAT_EQ(held->Progress(), 0.9f);

  // The order of activation decides, not the order of the requests: Select was asked for first,
  // yet it replaces Title because it is released last.
  held->SetAllowSceneActivation(true);
  StepUntilDone(*held);
  runtime.Step();
  EXPECT_EQ(scenes.ActiveSceneName(), "Select");
  EXPECT_EQ(Find("TitleRoot"), nullptr);
  EXPECT_NE(Find("SelectRoot"), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SceneManagerTest, AHeldUnloadOfASceneASingleLoadReplacedEndsQuietly) {
  ASSERT_TRUE(scenes.LoadSceneImmediately("Title"));
  StepUntilDone(*scenes.LoadSceneAsync("Overlay", LoadSceneMode::Additive));
  auto unload = scenes.UnloadSceneAsync("Overlay");
  unload->SetAllowSceneActivation(false);
  // This Single load removes Overlay while its unload is still waiting, so the unload later has
  // nothing left to do.
  StepUntilDone(*scenes.LoadSceneAsync("Select"));
  int unloadedEvents = 0;
  // Subscribed after that load, so the count covers just what the released unload sends.
  auto counting = scenes.OnSceneUnloaded().Subscribe([&](const auto&) { ++unloadedEvents; });

  unload->SetAllowSceneActivation(true);
  StepUntilDone(*unload);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_EQ(unloadedEvents, 0);
  EXPECT_EQ(scenes.ActiveSceneName(), "Select");
  EXPECT_NE(Find("SelectRoot"), nullptr);
  // Finding its scene already gone is a normal end for the operation, not an error to log.
  EXPECT_TRUE(errors.empty());
}

}  // namespace
