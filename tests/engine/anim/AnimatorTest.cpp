/*
 * Steps an animation state machine through frames of fixed length and checks which state, picture
 * and events come out. Controllers are written as TOML text, turned into shared objects by the
 * loader and given to an Animator on a scene object; the tests then set parameters and run frames.
 * Transitions are taken while a frame runs, so a test must step after setting a parameter before
 * it looks at the state. The loader's error texts are checked at the end from a table, without a
 * runtime.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

using Engine::Animator;
using Engine::AnimatorControllerLoader;
using Engine::AssetError;

// A player-like controller: idle and walk loop, the clear animation plays once and ends with a
// call of OnEndClearAnim.
constexpr const char* PLAYER = R"(
default = "idle"

[parameters]
isMove = "bool"
clear = "trigger"

[states.idle]
frames = ["idle0", "idle1"]
fps = 2

[states.walk]
frames = ["walk0", "walk1", "walk2", "walk3"]
fps = 8

[states.clear]
frames = ["clear0", "clear1", "clear2", "clear3", "clear4"]
fps = 10
loop = false
events = [{ time = "end", call = "OnEndClearAnim" }, { time = 0, call = "OnClearStart" }]

[[transitions]]
from = "idle"
to = "walk"
when = ["isMove"]

[[transitions]]
from = "walk"
to = "idle"
when = ["!isMove"]

[[transitions]]
from = "any"
to = "clear"
when = ["clear"]
)";

// The last argument switches sprite resolution off, so made-up frame names such as "idle0" load
// without any sprites. On a bad text the check reports the loader's message and null is returned.
std::shared_ptr<Engine::AnimatorController> Load(const char* text, const char* name = "p.toml") {
  AssetError error;
  auto c = AnimatorControllerLoader::LoadText(text, name, error, false);
  EXPECT_NE(c, nullptr) << error.Message();
  return c;
}

// Answers only the end event and returns false for other names, which leaves OnClearStart to a
// callback set with On.
class ClearReceiver : public Engine::Component, public Engine::AnimationEventReceiver {
 public:
  int ends = 0;
  bool OnAnimationEvent(std::string_view name) override {
    if (name != "OnEndClearAnim") return false;
    ++ends;
    return true;
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // Every frame lasts 0.05 s, so the frame counts in the tests convert directly to clip time: 20
  // frames make one second.
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.05f)};
};

TEST_F(AnimatorTest, TheEndEventOfAClipThatPlaysOnceFiresOnce) {
  Engine::SceneObject& o = Engine::CreateObject("Player");
  auto& receiver = o.AddComponent<ClearReceiver>();
  auto& animator = o.AddComponent<Animator>(Load(PLAYER));
  int starts = 0;
  // The start event stands second in the controller text although its time is 0, so events must
  // fire by time and not by their order in the list.
  animator.On("OnClearStart", [&] { ++starts; });

  runtime.RunFrames(3);
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  animator.SetTrigger("clear");
  runtime.Step();
  EXPECT_EQ(animator.CurrentStateName(), "clear");
  EXPECT_FALSE(animator.IsTriggerSet("clear"));  // consumed by the transition

  // The clip lasts 0.5 s: 10 frames of 0.05 s.
  runtime.RunFrames(9);
  // Nine frames after the transition make 0.45 s, short of the clip's 0.5 s, so the end event must
  // still be outstanding while the start event has already fired.
  EXPECT_EQ(receiver.ends, 0);
  EXPECT_EQ(starts, 1);
  // Eleven frames, 0.55 s, are past the end by one frame, which leaves room for rounding in the
  // summed time.
  runtime.RunFrames(2);
  EXPECT_EQ(receiver.ends, 1);
  // Two more seconds are four lengths of the clip; a clip that looped or was entered again would
  // raise the counts.
  runtime.RunFrames(40);
  EXPECT_EQ(receiver.ends, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(animator.CurrentFrameIndex(), 4);       // holds the last frame
  EXPECT_EQ(animator.CurrentStateName(), "clear");  // "any" does not restart its own target
}

TEST_F(AnimatorTest, BoolsDriveTransitionsAndFramesCycle) {
  Engine::SceneObject& o = Engine::CreateObject("Player");
  auto& animator = o.AddComponent<Animator>(Load(PLAYER));
  std::vector<std::string> frames;
  // The callback reports changes of picture and not frames, so eleven steps give just six entries.
  // The first is "idle0", shown before the transition to walk.
  animator.SetFrameCallback(
      [&](const Engine::Sprite*, const std::string& name) { frames.push_back(name); });
  animator.SetBool("isMove", true);
  runtime.Step();
  EXPECT_EQ(animator.CurrentStateName(), "walk");
  // At 8 fps a picture lasts 0.125 s, so 0.5 s brings four changes: walk1, walk2, walk3 and walk0
  // again.
  runtime.RunFrames(10);  // 0.5 s at 8 fps: frames 0..3, then round again
  EXPECT_EQ(frames,
            (std::vector<std::string>{"idle0", "walk0", "walk1", "walk2", "walk3", "walk0"}));
  animator.SetBool("isMove", false);
  runtime.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  animator.SetBool("noSuchThing", true);  // ignored
  EXPECT_FALSE(animator.GetBool("noSuchThing"));
}

TEST_F(AnimatorTest, SwappingTheControllerKeepsParametersThatStillExist) {
  // Shares the parameters isMove and clear with the first controller but none of its states, and
  // adds a bool that starts as true.
  constexpr const char* CLONE = R"(
default = "stand"
[parameters]
isMove = "bool"
clear = "trigger"
grounded = { kind = "bool", default = true }
[states.stand]
frames = ["c0"]
[states.run]
frames = ["c1", "c2"]
[states.win]
frames = ["c3"]
loop = false
events = [{ time = "end", call = "OnEndClearAnim" }]
[[transitions]]
from = "stand"
to = "run"
when = ["isMove", "grounded"]
[[transitions]]
from = "any"
to = "win"
when = ["clear"]
)";
  Engine::SceneObject& o = Engine::CreateObject("Player");
  auto& receiver = o.AddComponent<ClearReceiver>();
  auto& animator = o.AddComponent<Animator>(Load(PLAYER));
  animator.SetBool("isMove", true);
  runtime.Step();
  ASSERT_EQ(animator.CurrentStateName(), "walk");

  animator.SetController(Load(CLONE, "clone.toml"));
  // The swap takes effect at once, without a step: the old state "walk" is gone and the new
  // default state is current.
  EXPECT_EQ(animator.CurrentStateName(), "stand");
  // isMove keeps the value set under the old controller, while grounded, which is new, takes its
  // declared default.
  EXPECT_TRUE(animator.GetBool("isMove"));
  EXPECT_TRUE(animator.GetBool("grounded"));
  // Both conditions of the transition to "run" now hold, so one frame is enough.
  runtime.Step();
  EXPECT_EQ(animator.CurrentStateName(), "run");

  animator.SetTrigger("clear");
  runtime.RunFrames(3);
  EXPECT_EQ(animator.CurrentStateName(), "win");
  // The "win" clip has a single picture and names no fps; its end must come within these six
  // frames, 0.3 s in all.
  runtime.RunFrames(3);
  EXPECT_EQ(receiver.ends, 1);

  // Restart goes back to the default state; the bools stay.
  animator.Restart();
  EXPECT_EQ(animator.CurrentStateName(), "stand");
  EXPECT_TRUE(animator.GetBool("isMove"));
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsLogged) {
  std::vector<std::string> errors;
  Engine::Log::SetQuiet(true);
  // The sink collects error messages in a local vector, and quiet mode is on while the errors are
  // expected.
  Engine::Log::SetErrorSink([&](const std::string& m) { errors.push_back(m); });
  Engine::SceneObject& o = Engine::CreateObject("Lonely");
  auto& animator = o.AddComponent<Animator>(Load(PLAYER));
  animator.SetTrigger("clear");
  // Three frames, 0.15 s, reach the start event but not the end event at 0.5 s, so exactly one
  // error is expected.
  runtime.RunFrames(3);
  // The sink refers to a local vector and has to be removed before the ASSERT below, which may
  // leave the test early.
  Engine::Log::SetErrorSink(nullptr);
  Engine::Log::SetQuiet(false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "animation event 'OnClearStart' of state 'clear' on 'Lonely' has no receiver");
}

struct LoadCase {
  const char* text;
  // The full expected message, or null where only the path and a positive line number are checked.
  const char* message;
};

// Lines count from 1 and name the faulty key, not the start of its table: "fsp" is in the fourth
// line of its text, so the message says 4. A missing default state is reported where `default` is
// set. TOML accepts nan and inf as numbers, so the range checks themselves have to refuse them.
const LoadCase LOAD_CASES[] = {
    {"default = \"a\"\n[states.a]\nframes = []\n", "bad.toml:3: state 'a' has an empty clip"},
    {"default = \"b\"\n[states.a]\nframes = [\"x\"]\n", "bad.toml:1: no state named 'b'"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"]\nfsp = 3\n",
     "bad.toml:4: unknown key 'fsp' in state 'a'"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"]\nfps = 0\n",
     "bad.toml:4: fps must be a number from 0.01 to 1000"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"]\nfps = nan\n",
     "bad.toml:4: fps must be a number from 0.01 to 1000"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"]\nfps = inf\n",
     "bad.toml:4: fps must be a number from 0.01 to 1000"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"]\nfps = 1e-300\n",
     "bad.toml:4: fps must be a number from 0.01 to 1000"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"]\n[[transitions]]\nfrom = \"a\"\nto = \"a\"\n"
     "when = [\"go\"]\n",
     "bad.toml:7: no parameter named 'go'"},
    {"default = \"a\"\n[parameters]\nt = \"trigger\"\n[states.a]\nframes = [\"x\"]\n"
     "[[transitions]]\nfrom = \"any\"\nto = \"a\"\nwhen = [\"!t\"]\n",
     "bad.toml:9: trigger 't' cannot be negated"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"]\nevents = [{ time = 2, call = \"F\" }]\n",
     "bad.toml:4: event time 2.000000 is outside the clip"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"]\nevents = [{ time = nan, call = \"F\" }]\n",
     "bad.toml:4: event time nan is outside the clip"},
    {"default = \"a\"\n[states.a]\nframes = [\"x\"\n", nullptr},
};

TEST(AnimatorControllerLoaderTest, ErrorsGiveTheFileLineAndReason) {
  for (const LoadCase& c : LOAD_CASES) {
    AssetError error;
    EXPECT_EQ(AnimatorControllerLoader::LoadText(c.text, "bad.toml", error, false), nullptr);
    if (c.message) {
      EXPECT_EQ(error.Message(), c.message);
    } else {
      // This text breaks the TOML syntax itself, so the wording of the reason is left open.
      EXPECT_EQ(error.Path, "bad.toml");
      EXPECT_GT(error.Line, 0);
    }
  }
  // With sprite resolution on, an unknown sprite is an error too.
  AssetError error;
  // The fourth argument is left out here, which leaves sprite resolution on.
  EXPECT_EQ(AnimatorControllerLoader::LoadText("default = \"a\"\n[states.a]\nframes = [\"nope\"]\n",
                                               "bad.toml", error),
            nullptr);
  EXPECT_EQ(error.Message(), "bad.toml:3: no sprite named 'nope'");
}

}  // namespace
