#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace Engine {

World::World() = default;

World::~World() {
  // Tear everything down with the usual notices so that subscriptions and tokens end cleanly.
  for (auto* root : Roots()) root->Destroy();
  FlushDestroyed();
}

World& World::Current() {
  return CurrentInstance<World>::Get();
}

bool World::HasCurrent() {
  return CurrentInstance<World>::Exists();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects.back();
  if (parent) {
    object.transform.parent = parent;
    parent->children.push_back(&object.transform);
  }
  return object;
}

SceneObject& World::Instantiate(const Template& blueprint, Vector3 position, float rotation,
                                Transform* parent) {
  BeginBuild();
  SceneObject& root = CreateObject(blueprint.name, parent);
  if (blueprint.build) blueprint.build(root);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  EndBuild();
  return root;
}

void World::BeginBuild() {
  ++buildDepth;
}

void World::EndBuild() {
  assert(buildDepth > 0);
  if (--buildDepth == 0) FlushCreated();
}

void World::Register(Component& component) {
  components.push_back(&component);
  pendingCreated.push_back(&component);
  if (buildDepth == 0) FlushCreated();
}

void World::FlushCreated() {
  // A created notice may build more objects; those join the end of the queue.
  for (std::size_t i = 0; i < pendingCreated.size(); ++i) {
    Component* c = pendingCreated[i];
    if (c->token->alive && !c->created && c->owner->ActiveInHierarchy() &&
        !c->owner->IsDestroyPending())
      SendCreated(*c);
  }
  pendingCreated.clear();
}

void World::SendCreated(Component& c) {
  c.created = true;
  c.OnCreated();
  if (c.enabled && !c.notifiedEnabled && c.owner->ActiveInHierarchy() &&
      !c.owner->IsDestroyPending()) {
    c.notifiedEnabled = true;
    c.OnEnabled();
  }
}

SceneObject* World::FindObject(std::string_view name) const {
  for (const auto& o : objects)
    if (!o->transform.Parent() && o->Name() == name && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects)
    if (!o->transform.Parent()) out.push_back(o.get());
  return out;
}

void World::DestroyScene(SceneHandle scene) {
  for (auto* root : Roots())
    if (root->scene == scene) root->Destroy();
}

void World::RunStarted() {
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i];
    if (c->created && !c->started && c->IsActiveAndEnabled()) {
      c->started = true;
      c->OnStarted();
    }
  }
}

void World::RunUpdates(float deltaTime) {
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i];
    if (c->started && c->wantsUpdate && c->IsActiveAndEnabled()) c->Update(deltaTime);
  }
  tick.Publish(deltaTime);
}

void World::ScheduleDestroy(SceneObject& object) {
  std::vector<SceneObject*> tree;
  CollectTree(object, tree);
  for (auto* o : tree) o->destroyPending = true;
  pendingDestroy.push_back(&object);
}

void World::CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (auto* child : object.transform.Children()) CollectTree(child->Object(), out);
}

void World::FlushDestroyed() {
  // Destroy notices may destroy further objects; keep going until nothing is pending.
  while (!pendingDestroy.empty()) {
    std::vector<SceneObject*> roots;
    roots.swap(pendingDestroy);
    // A root may lie inside another root's tree (a child destroyed, then its parent), and the
    // notices may add children to a dying object: each object is taken once, and the trees are
    // walked again until the notices have added nothing more.
    std::vector<SceneObject*> doomed;
    std::unordered_set<SceneObject*> dead;
    const auto collect = [&] {
      std::vector<SceneObject*> trees;
      for (auto* r : roots) CollectTree(*r, trees);
      for (auto* o : trees) {
        if (!dead.insert(o).second) continue;
        o->destroyPending = true;
        doomed.push_back(o);
      }
    };
    collect();
    for (std::size_t k = 0; k < doomed.size(); ++k) {
      SceneObject* o = doomed[k];
      // By index: a notice may add a component to its own object.
      for (std::size_t i = 0; i < o->components.size(); ++i) {
        Component& c = *o->components[i];
        if (c.notifiedEnabled) {
          c.notifiedEnabled = false;
          c.OnDisabled();
        }
        if (c.created) c.OnDestroyed();
      }
      if (k + 1 == doomed.size()) collect();
    }
    for (auto* o : doomed) {
      o->subscriptions.clear();
      o->token->alive = false;
      for (auto& c : o->components) c->token->alive = false;
      Transform* parent = o->transform.Parent();
      if (parent && !dead.contains(&parent->Object())) std::erase(parent->children, &o->transform);
    }
    std::unordered_set<Component*> deadComponents;
    for (auto* o : doomed)
      for (auto& c : o->components) deadComponents.insert(c.get());
    // A notice may have scheduled one of these again (SetParent on it): it is already gone.
    std::erase_if(pendingDestroy, [&](SceneObject* o) { return dead.contains(o); });
    std::erase_if(components, [&](Component* c) { return deadComponents.contains(c); });
    std::erase_if(pendingCreated, [&](Component* c) { return deadComponents.contains(c); });
    std::erase_if(objects, [&](const auto& o) { return dead.contains(o.get()); });
  }
}

}  // namespace Engine
