/*
 * Sets up one source of work for each phase of a frame, runs that single frame and compares the
 * resulting journal with the expected order. Input comes first, then component updates, timers and
 * tweens, then the scene change, and the frame end hook last. The sources write to one journal, so
 * their relative order can be read from it directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tween.h"

namespace {

using Engine::SceneObject;
using Strings = std::vector<std::string>;

// Shared by the whole file so that components and lambdas without captures can write to it; the
// test clears it before use.
Strings journal;

// Journals its started notice, its updates and its destroyed notice.
class Phases : public Engine::Component {
 public:
  explicit Phases(std::string tag) : tag(std::move(tag)) {}

 protected:
  void OnStarted() override { journal.push_back(tag + " started"); }
  void Update(float) override { journal.push_back(tag + " update"); }
  void OnDestroyed() override { journal.push_back(tag + " destroyed"); }

 private:
  std::string tag;
};

TEST(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  journal.clear();
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  UiTest::InputFeed feed{runtime};
  runtime.Scenes().RegisterScene("Next", [](Engine::World& world) {
    journal.push_back("next scene built");
    world.CreateObject("NextRoot");
  });
  // Half way to activation now, so that it activates in the frame under test.
  auto load = runtime.Scenes().LoadSceneAsync("Next");
  runtime.Step();

  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& button = UiTest::MakeElement(canvas, "Button", 100, 100, 200, 100);
  button.AddComponent<UiTest::Recorder>(&journal);
  feed.Down({150, 150});
  runtime.AddInputHook([&](Engine::InputState&, float) { journal.push_back("input"); });
  SceneObject& actor = Engine::CreateObject("Actor");
  actor.AddComponent<Phases>("actor");
  auto tick = Engine::EveryUpdate().Subscribe([](float) { journal.push_back("tick"); });
  auto timer = Engine::After(0.0f, [] { journal.push_back("timer"); });
  auto tween = Engine::Tween::To(
      [] { return 0.0f; },
      [&](float) { journal.push_back(actor.IsDestroyPending() ? "tween late" : "tween"); }, 1.0f,
      0.0f);
  runtime.AddFrameEndHook([] { journal.push_back("frame end"); });
  // Drops whatever the setup wrote, leaving the entries of the one frame below.
  journal.clear();

  runtime.Step();

  // The old scene's actor is destroyed before the new scene is built, and both happen before the
  // frame end hook.
  EXPECT_EQ(journal,
            (Strings{"input", "Button:down", "actor started", "actor update", "tick", "timer",
                     "tween", "actor destroyed", "next scene built", "frame end"}));
  EXPECT_TRUE(load->IsDone());
}

}  // namespace
