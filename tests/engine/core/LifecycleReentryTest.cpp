/*
 * Drives objects through creation, activation and destruction while their own handlers create,
 * switch or destroy parts of the same tree. Components write each notice to a shared journal and
 * then run a hook set by the test, so a hook's effects land in the journal after the notice that
 * caused them. Destroy marks an object and the next Step carries the removal out, which is why
 * tests step the runtime before they count. The later tests apply the same timing to event
 * subscriptions, object references, reparenting and the shutdown of a runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

// Lifecycle notices whose handlers change the very tree that is being notified: the cases where
// a loop over components or objects is most easily pulled out from under itself.
namespace {

using Engine::Component;
using Engine::SceneObject;

// Lives at namespace scope so that it outlasts each fixture: components can still write to it
// while a runtime is being torn down. SetUp empties it for the next test.
std::vector<std::string> journal;

long Count(const std::string& entry) {
  return std::count(journal.begin(), journal.end(), entry);
}

// Journals every notice; each notice can also run a hook given by the test.
class Hooked : public Component {
 public:
  explicit Hooked(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
  std::function<void(Hooked&)> onCreated;
  std::function<void(Hooked&)> onEnabled;
  std::function<void(Hooked&)> onDisabled;
  std::function<void(Hooked&)> onDestroyed;

 protected:
  void OnCreated() override { Note("created", onCreated); }
  void OnEnabled() override { Note("enabled", onEnabled); }
  void OnDisabled() override { Note("disabled", onDisabled); }
  void OnStarted() override { journal.push_back(tag + ":started"); }
  void Update(float) override { journal.push_back(tag + ":update"); }
  void OnDestroyed() override { Note("destroyed", onDestroyed); }

 private:
  // The entry is written before the hook runs. If a hook deactivates its object, "a:enabled"
  // therefore stands ahead of the "a:disabled" it provokes, and the exact journal comparisons
  // below depend on that order.
  void Note(const char* what, const std::function<void(Hooked&)>& hook) {
    journal.push_back(tag + ":" + what);
    if (hook) hook(*this);
  }
};

class LifecycleReentryTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
};

// The child is marked twice, once by its own Destroy and once as part of its parent's tree. Both
// objects must leave the world in the same Step, with one set of notices each.
TEST_F(LifecycleReentryTest, AChildAndItsParentDestroyedInOneFrameAreEachDestroyedOnce) {
  auto& parent = Engine::CreateObject("Parent");
  parent.AddComponent<Hooked>("p");
  auto& child = parent.CreateChild("Child");
  child.AddComponent<Hooked>("c");
  const std::size_t before = runtime.GetWorld().ObjectCount();

  child.Destroy();
  parent.Destroy();
  runtime.Step();

  EXPECT_EQ(Count("p:destroyed"), 1);
  EXPECT_EQ(Count("c:destroyed"), 1);
  EXPECT_EQ(Count("c:disabled"), 1);
  EXPECT_EQ(runtime.GetWorld().ObjectCount(), before - 2);
}

// When the hook runs, its object is already being removed, so the second Destroy on it must not
// bring a second notice. The other object is first marked in the middle of the removal, and a
// single Step still has to take it away.
TEST_F(LifecycleReentryTest, DestroyFromTheObjectsOwnDestroyedNoticeIsHarmless) {
  auto& other = Engine::CreateObject("Other");
  other.AddComponent<Hooked>("o");
  auto& self = Engine::CreateObject("Self");
  self.AddComponent<Hooked>("s").onDestroyed = [&other](Hooked& h) {
    h.Object().Destroy();
    other.Destroy();
  };
  self.Destroy();
  runtime.Step();

  EXPECT_EQ(Count("s:destroyed"), 1);
  EXPECT_EQ(Count("o:destroyed"), 1);
  EXPECT_EQ(runtime.GetWorld().FindObject("Other"), nullptr);
  EXPECT_EQ(runtime.GetWorld().ObjectCount(), 0u);
}

// Two late additions are tried: a component added while the object is being disabled, and a child
// created from the destroyed notice. The component must not be created at all. The child may or
// may not get its created notice, but if it does, a destroyed notice must pair with it.
TEST_F(LifecycleReentryTest, WhatADyingObjectsNoticesAddToItDiesWithIt) {
  auto& doomed = Engine::CreateObject("Doomed");
  auto& first = doomed.AddComponent<Hooked>("first");
  // Enough components that adding one more moves the list in memory.
  for (int i = 0; i < 7; ++i) doomed.AddComponent<Hooked>("filler");
  first.onDisabled = [](Hooked& h) { h.Object().AddComponent<Hooked>("late"); };
  first.onDestroyed = [](Hooked& h) {
    h.Object().CreateChild("Spark").AddComponent<Hooked>("spark");
  };
  doomed.Destroy();
  runtime.Step();
  // A second frame gives a leftover child the chance to update, which the checks below would then
  // show.
  runtime.Step();

  EXPECT_EQ(runtime.GetWorld().ObjectCount(), 0u);
  EXPECT_EQ(Count("late:created"), 0);
  EXPECT_EQ(Count("spark:update"), 0);
  EXPECT_EQ(Count("spark:created"), Count("spark:destroyed"));
}

// The hook adds a component to the list that is being walked to send the created notices. The new
// one must be neither skipped nor visited twice, whether that walk is started by Instantiate or by
// a first activation. The fillers make it likely that the list has to grow at that moment.
TEST_F(LifecycleReentryTest, AComponentAddedDuringOnCreatedIsCreatedOnceAndRuns) {
  struct Case {
    const char* name;
    bool startInactive;
  };
  for (const Case& c : {Case{"instantiated", false}, Case{"first activated", true}}) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Engine::Template blueprint{"Root", [&c](SceneObject& root) {
                                 root.SetActive(!c.startInactive);
                                 auto& maker = root.AddComponent<Hooked>("maker");
                                 for (int i = 0; i < 7; ++i) root.AddComponent<Hooked>("filler");
                                 maker.onCreated = [](Hooked& h) {
                                   h.Object().AddComponent<Hooked>("added");
                                 };
                               }};
    SceneObject& root = Engine::Instantiate(blueprint);
    // Changes nothing in the first case, where the root is already active. In the second it is the
    // call that sends the created notices.
    root.SetActive(true);
    runtime.Step();

    EXPECT_EQ(Count("maker:created"), 1);
    EXPECT_EQ(Count("added:created"), 1);
    EXPECT_EQ(Count("added:enabled"), 1);
    EXPECT_EQ(Count("added:started"), 1);
    EXPECT_EQ(Count("added:update"), 1);
    // One maker, seven fillers and the added component make 9.
    EXPECT_EQ(root.GetComponents<Hooked>().size(), 9u);
    // Removed before the next case, so that no component of this round writes into the journal of
    // the next.
    root.Destroy();
    runtime.Step();
  }
}

// The first component switches its object off again from inside its enabled notice. The outer
// activation must notice this and stop, so "b" and the child get neither a created nor an enabled
// notice.
TEST_F(LifecycleReentryTest, SetActiveFalseInsideOnEnabledStopsTheEnableMidway) {
  auto& object = Engine::CreateObject("Object");
  object.SetActive(false);
  object.AddComponent<Hooked>("a").onEnabled = [](Hooked& h) { h.Object().SetActive(false); };
  object.AddComponent<Hooked>("b");
  object.CreateChild("Child").AddComponent<Hooked>("c");
  journal.clear();

  object.SetActive(true);

  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled", "a:disabled"}));
  runtime.Step();
  EXPECT_EQ(Count("b:update") + Count("c:update"), 0);

  // Every enable that did happen is matched by one disable, so a later activation starts clean.
  object.GetComponent<Hooked>()->onEnabled = nullptr;
  journal.clear();
  object.SetActive(true);
  // "a" gets no second created notice, since it had one in the cut-short activation. "b" and "c"
  // receive theirs now, right before their first enabled notice.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:enabled", "b:created", "b:enabled", "c:created",
                                               "c:enabled"}));
}

// Mirror image of the test above: the object is switched on again from the first disabled notice.
// "b" and "c" were not disabled yet, so they must hear nothing, and a stray "b:enabled" without a
// disable before it would be an error.
TEST_F(LifecycleReentryTest, SetActiveTrueInsideOnDisabledStopsTheDisableMidway) {
  auto& object = Engine::CreateObject("Object");
  auto& a = object.AddComponent<Hooked>("a");
  object.AddComponent<Hooked>("b");
  object.CreateChild("Child").AddComponent<Hooked>("c");
  a.onDisabled = [](Hooked& h) {
    h.onDisabled = nullptr;
    h.Object().SetActive(true);
  };
  journal.clear();

  object.SetActive(false);

  EXPECT_TRUE(object.ActiveInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"a:disabled", "a:enabled"}));

  // The hook has removed itself, so this deactivation runs through the whole tree.
  journal.clear();
  object.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:disabled", "b:disabled", "c:disabled"}));
}

// A component that is destroyed because its runtime ends must still be able to ask for the current
// runtime, read the active scene and start a timer.
TEST_F(LifecycleReentryTest, DestroyedNoticesAtShutdownStillReachTheRuntimesServices) {
  struct LastWords : Component {
    std::string* seen = nullptr;
    void OnDestroyed() override {
      Engine::Runtime& ending = Engine::Runtime::Current();
      *seen = ending.Scenes().ActiveSceneName();
      auto farewell = Engine::After(1.0f, [] {});
    }
  };
  // Declared outside the block because the component writes through a pointer to it while the
  // inner runtime is being destroyed.
  std::string seen = "nothing";
  {
    Engine::Runtime ending{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
    ending.Scenes().RegisterScene("Quiet", [](Engine::World&) {});
    ASSERT_TRUE(ending.Scenes().LoadSceneImmediately("Quiet"));
    Engine::CreateObject("Speaker").AddComponent<LastWords>().seen = &seen;
  }
  EXPECT_EQ(seen, "Quiet");
}

// Each publish reaches the subscribers present when it began. A's handler adds one more subscriber
// every time it runs, and that one hears nothing until the next publish. Both objects are marked
// for destruction during the first publish but keep listening until the frame ends.
TEST_F(LifecycleReentryTest, ObjectsDestroyedDuringAPublishHearItAllAndStopAtTheFrameEnd) {
  Engine::EventStream<int> stream;
  auto& a = Engine::CreateObject("A");
  auto& b = Engine::CreateObject("B");
  std::vector<std::string> heard;
  stream
      .Subscribe([&](int v) {
        heard.push_back("a" + std::to_string(v));
        a.Destroy();
        b.Destroy();
        stream.Subscribe([&](int w) { heard.push_back("late" + std::to_string(w)); }).AddTo(b);
      })
      .AddTo(a);
  stream.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); }).AddTo(b);
  // Destroy notices publish too: subscribers of objects dying in the same flush still hear it.
  b.AddComponent<Hooked>("b").onDestroyed = [&](Hooked&) { stream.Publish(3); };

  stream.Publish(1);
  stream.Publish(2);
  // B's destroyed notice publishes 3 during this Step. A's subscription must still work then, so
  // subscriptions cannot be dropped object by object as the notices go out.
  runtime.Step();
  stream.Publish(4);

  // Publishing 1 adds the first late subscriber, which hears 2 and 3. Publishing 2 adds the
  // second, which hears 3. The one added during 3 hears nothing, because its owner is gone before
  // 4.
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2", "late2", "a3", "b3", "late3",
                                             "late3"}));
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

// A reference stays usable while its object is pending and turns dead once the frame has ended.
// From then on Get gives null, while the arrow operator ends the process with a message.
TEST_F(LifecycleReentryTest, DereferencingARefToADestroyedObjectStopsTheProgramInEveryBuild) {
  // Re-executes the test binary for the dying child rather than forking this (threaded) process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto& object = Engine::CreateObject("Gone");
  Engine::Ref<Hooked> component(&object.AddComponent<Hooked>("gone"));
  Engine::Ref<SceneObject> ref(&object);
  object.Destroy();
  EXPECT_EQ(ref->Name(), "Gone") << "a pending object is still there";
  runtime.Step();
  ASSERT_FALSE(ref.alive());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_DEATH((void)ref->Name(), "dereferenced a destroyed object");
  EXPECT_DEATH((void)component->tag, "dereferenced a destroyed object");
}

// Destroy marks the children along with the parent at the time of the call. Moving a child to
// another parent afterwards does not rescue it, and the new parent must not keep a link to it.
TEST_F(LifecycleReentryTest, AChildMovedOutOfADestroyedParentBeforeTheFrameEndsStillGoesWithIt) {
  auto& parent = Engine::CreateObject("Parent");
  auto& child = parent.CreateChild("Child");
  child.AddComponent<Hooked>("c");
  auto& keeper = Engine::CreateObject("Keeper");
  parent.Destroy();
  child.GetTransform().SetParent(&keeper.GetTransform());
  EXPECT_TRUE(child.IsDestroyPending());
  runtime.Step();

  EXPECT_EQ(Count("c:destroyed"), 1);
  EXPECT_EQ(keeper.GetTransform().ChildCount(), 0);
  EXPECT_EQ(runtime.GetWorld().ObjectCount(), 1u);

  // The same move made by the parent's own destroyed notice.
  auto& again = Engine::CreateObject("Again");
  auto& effect = again.CreateChild("Effect");
  effect.AddComponent<Hooked>("e");
  again.AddComponent<Hooked>("a").onDestroyed = [&](Hooked&) {
    effect.GetTransform().SetParent(&keeper.GetTransform());
  };
  // Here the move happens later still, while the removal is under way. The second Step allows the
  // child to go one frame after its old parent; the count of 1 that remains is the keeper.
  again.Destroy();
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(Count("e:destroyed"), 1);
  EXPECT_EQ(keeper.GetTransform().ChildCount(), 0);
  EXPECT_EQ(runtime.GetWorld().ObjectCount(), 1u);
}

}  // namespace
