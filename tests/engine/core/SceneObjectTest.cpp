/*
 * Pins down the ordinary rules for scene objects: when notices arrive, how activity passes down a
 * tree, when destruction takes effect and how transforms behave under a new parent. A recording
 * component appends its notices to a shared journal, and tests compare the journal's exact order
 * with what they expect. Creation and activation send their notices at once, whereas started,
 * update and destroyed wait for a runtime Step. That split decides where a test has to step before
 * it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

using Engine::Component;
using Engine::SceneObject;

// Shared by all recorders, so that the order between different objects can be compared too. SetUp
// empties it before each test.
std::vector<std::string> journal;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
  // Counted apart from the journal, so a test can clear the journal and still ask whether this
  // component ever ran.
  int updates = 0;

 protected:
  void OnCreated() override { journal.push_back(tag + ":created"); }
  void OnEnabled() override { journal.push_back(tag + ":enabled"); }
  void OnDisabled() override { journal.push_back(tag + ":disabled"); }
  void OnStarted() override { journal.push_back(tag + ":started"); }
  void Update(float) override {
    ++updates;
    journal.push_back(tag + ":update");
  }
  void OnDestroyed() override { journal.push_back(tag + ":destroyed"); }
};

class SceneObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
};

// The build function pushes its own markers into the journal. Both stand ahead of "a:created",
// which shows that a component's created notice can already rely on siblings and children from the
// same template.
TEST_F(SceneObjectTest, TemplateSendsCreatedNoticesAfterTheWholeTreeIsBuilt) {
  Engine::Template blueprint{"Root", [](SceneObject& root) {
                               root.AddComponent<Recorder>("a");
                               journal.push_back("built-a");
                               root.CreateChild("Child").AddComponent<Recorder>("b");
                               journal.push_back("built-b");
                             }};
  SceneObject& root = Engine::Instantiate(blueprint, {1, 2, 0});
  // Notices go object by object from the root down: the root's component is created and enabled
  // before the child's component is created.
  EXPECT_EQ(journal, (std::vector<std::string>{"built-a", "built-b", "a:created", "a:enabled",
                                               "b:created", "b:enabled"}));
  EXPECT_EQ(root.GetTransform().Position(), (Engine::Vector3{1, 2, 0}));
  ASSERT_NE(root.FindChild("Child"), nullptr);
  EXPECT_EQ(root.FindChild("Child")->GetComponent<Recorder>()->tag, "b");
}

// Created and enabled come from AddComponent itself, because the object is already active. Started
// waits for the first Step and directly precedes the first update.
TEST_F(SceneObjectTest, StartedComesOnceBeforeTheFirstUpdate) {
  auto& o = Engine::CreateObject("O");
  o.AddComponent<Recorder>("a");
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled", "a:started", "a:update",
                                               "a:update"}));
}

// An object runs only if it and its ancestors are active, so ActiveSelf and ActiveInHierarchy can
// differ. The parent's switch must leave the child's own flag alone, or the child could not come
// back with its parent.
TEST_F(SceneObjectTest, DeactivatingAParentDisablesItsSubtreeButChildFlagsStay) {
  auto& parent = Engine::CreateObject("P");
  parent.AddComponent<Recorder>("p");
  auto& child = parent.CreateChild("C");
  child.AddComponent<Recorder>("c");
  auto& hidden = parent.CreateChild("H");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>("h");  // inactive: created waits until it is first active
  journal.clear();

  parent.SetActive(false);
  // "h" is missing because it was not enabled before, so there is nothing to disable.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:disabled", "c:disabled"}));
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  runtime.Step();
  EXPECT_EQ(child.GetComponent<Recorder>()->updates, 0);

  journal.clear();
  parent.SetActive(true);
  // Switching the parent on left this child off, since its own flag was false. Its component is
  // created only now, at its first activation.
  hidden.SetActive(true);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"p:enabled", "c:enabled", "h:created", "h:enabled"}));
}

// Destroying the root takes the child and its component along. References to both stay alive until
// the Step, which first runs the frame's update and then removes the tree.
TEST_F(SceneObjectTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& o = Engine::CreateObject("O");
  auto& child = o.CreateChild("C");
  auto* recorder = &child.AddComponent<Recorder>("c");
  Engine::Ref<Recorder> ref(recorder);
  Engine::Ref<SceneObject> objectRef(&o);

  o.Destroy();
  EXPECT_TRUE(ref.alive());
  EXPECT_TRUE(objectRef.alive());
  EXPECT_TRUE(o.IsDestroyPending());
  runtime.Step();  // a pending object still gets its update this frame
  // From here on the raw pointer and the object references above must not be used; the Ref handles
  // can still be asked whether their target lives.
  EXPECT_FALSE(ref.alive());
  EXPECT_FALSE(objectRef.alive());
  EXPECT_EQ(journal.back(), "c:destroyed");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "c:update"), journal.end());
  EXPECT_EQ(runtime.GetWorld().FindObject("O"), nullptr);
}

// With the second argument set, the local position is worked out anew so that the world position
// holds. Under a parent at (2, 3) with scale 2, world (4, 1) becomes ((4 - 2) / 2, (1 - 3) / 2) =
// (1, -1).
TEST_F(SceneObjectTest, SetParentKeepsTheWorldPosition) {
  auto& a = Engine::CreateObject("A");
  a.GetTransform().SetPosition({2, 3, 0});
  a.GetTransform().SetLocalScale({2, 2, 1});
  auto& b = Engine::CreateObject("B");
  b.GetTransform().SetPosition({4, 1, 0});

  b.GetTransform().SetParent(&a.GetTransform(), true);
  EXPECT_EQ(b.GetTransform().Position(), (Engine::Vector3{4, 1, 0}));
  EXPECT_EQ(b.GetTransform().LocalPosition(), (Engine::Vector3{1, -1, 0}));

  // Detaching runs the same sum backwards: 1 * 2 + 2 = 4 and -1 * 2 + 3 = 1.
  b.GetTransform().SetParent(nullptr, true);
  EXPECT_EQ(b.GetTransform().Position(), (Engine::Vector3{4, 1, 0}));
  EXPECT_EQ(a.GetTransform().ChildCount(), 0);
}

TEST_F(SceneObjectTest, FindComponentSeesOnlyActiveObjects) {
  auto& a = Engine::CreateObject("A");
  a.AddComponent<Recorder>("a");
  auto& b = Engine::CreateObject("B");
  b.AddComponent<Recorder>("b");
  // The object created first is the one switched off, so a search that ignored activity and took
  // the first match would return "a" and fail.
  a.SetActive(false);
  ASSERT_NE(Engine::FindComponent<Recorder>(), nullptr);
  EXPECT_EQ(Engine::FindComponent<Recorder>()->tag, "b");
}

// The subscription ends when the object is removed, not when Destroy is called. The values are
// chosen so that the sum names the publishes that arrived: 1 + 10 = 11, and 100 would show up if
// the last one were heard.
TEST_F(SceneObjectTest, SubscriptionBoundToAnObjectEndsWithItsRealDestruction) {
  Engine::EventStream<int> stream;
  int seen = 0;
  auto& o = Engine::CreateObject("O");
  stream.Subscribe([&](int v) { seen += v; }).AddTo(o);
  stream.Publish(1);
  o.Destroy();
  stream.Publish(10);  // still exists until the frame ends
  runtime.Step();
  stream.Publish(100);
  EXPECT_EQ(seen, 11);
}

// The mark applies to a whole tree: it is set on the child, and the root reports it too. The tree
// then belongs to the survivor scene, so destroying the scene that Drop is in passes it by.
TEST_F(SceneObjectTest, ObjectsMarkedToSurviveLeaveTheirSceneForTheSurvivorScene) {
  auto& keep = Engine::CreateObject("Keep");
  auto& child = keep.CreateChild("Inner");
  auto& drop = Engine::CreateObject("Drop");
  child.SetSurviveSceneChange(true);  // marking any node marks its root
  EXPECT_TRUE(keep.SurvivesSceneChange());
  EXPECT_EQ(child.Scene(), Engine::SURVIVOR_SCENE);
  runtime.GetWorld().DestroyScene(drop.Scene());
  runtime.Step();
  EXPECT_NE(runtime.GetWorld().FindObject("Keep"), nullptr);
  EXPECT_EQ(runtime.GetWorld().FindObject("Drop"), nullptr);
}

// Position and rotation are given in world space even though a parent is passed. With the parent
// turned by 90 degrees, a world rotation of 30 has to be stored as 30 - 90 = -60.
TEST_F(SceneObjectTest, InstantiateUnderAParentPlacesTheTreeInWorldSpaceAndKeepsChildOrder) {
  auto& holder = Engine::CreateObject("Holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  holder.GetTransform().SetLocalRotation(90.0f);
  Engine::Template row{"Row", [](SceneObject& root) {
                         for (const char* name : {"a", "b", "c"}) root.CreateChild(name);
                         root.FindChild("b")->CreateChild("inner").AddComponent<Recorder>("i");
                       }};
  SceneObject& made = Engine::Instantiate(row, {10, 5, 0}, 30.0f, &holder.GetTransform());

  EXPECT_EQ(made.GetTransform().Parent(), &holder.GetTransform());
  const Engine::Vector3 p = made.GetTransform().Position();
  // Compared with a tolerance, because going through the turned parent and back brings rounding.
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.y, 5.0f, 1e-5f);
  EXPECT_NEAR(made.GetTransform().Rotation(), 30.0f, 1e-5f);
  EXPECT_NEAR(made.GetTransform().LocalRotation(), -60.0f, 1e-5f);
  // A slash descends one level per part, and a missing part gives null rather than the nearest
  // match.
  ASSERT_NE(made.FindChild("b/inner"), nullptr);
  EXPECT_EQ(made.FindChild("b/missing"), nullptr);
  EXPECT_EQ(made.FindChild("inner"), nullptr) << "a plain name is a direct child only";

  Engine::Transform& c = made.FindChild("c")->GetTransform();
  // The order goes from a, b, c to c, a, b here, and to c, b, a once "a" is moved to the end.
  c.SetSiblingIndex(0);
  made.FindChild("a")->GetTransform().SetAsLastSibling();
  std::vector<std::string> order;
  for (auto* child : made.GetTransform().Children()) order.push_back(child->Object().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(c.SiblingIndex(), 0);
  // The component sits two levels below the root, so the search must go deeper than direct
  // children.
  EXPECT_EQ(made.GetComponentInChildren<Recorder>()->tag, "i");
}

}  // namespace
