/*
 * Attaches components to a node, walks its subtree by path and turns activity changes into
 * component notices. SetActive and Transform::SetParent both record the activity before their
 * change and hand it to PropagateActivity, which compares it with the activity afterwards and
 * recurses into the children. Registration and destruction go through the World, which decides
 * when they take effect.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace Engine {

SceneObject::SceneObject(World& world, std::string name)
    : world(world), name(std::move(name)), transform(*this), scene(world.BuildScene()) {}

SceneObject::~SceneObject() {
  token->alive = false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // The owner must be set before Register: with no build open, Register sends OnCreated at once,
  // and World reads the owner to check activity.
  component->owner = this;
  Component& ref = *component;
  components.push_back(std::move(component));
  world.Register(ref);
}

SceneObject& SceneObject::CreateChild(std::string childName) {
  return world.CreateObject(std::move(childName), &transform);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const Transform* at = &transform;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    at = at->Find(part);
    if (!at) return nullptr;
    // For "a/b" the first pass finds "a" and leaves "b"; the second finds no slash, so the path
    // becomes empty and the loop ends.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives null.
  return at == &transform ? nullptr : &at->Object();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->Parent())
    if (!t->Object().activeSelf) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf = active;
  PropagateActivity(wasActive);
}

void SceneObject::PropagateActivity(bool wasActive) {
  const bool isActive = ActiveInHierarchy();
  if (wasActive == isActive || destroyPending) return;
  // A notice may add components or flip the activity back (SetActive inside OnEnabled); the
  // nested change has then already notified everything it concerns, so the rest is left alone.
  const auto unchanged = [&] { return ActiveInHierarchy() == isActive; };
  for (std::size_t i = 0; i < components.size() && unchanged(); ++i) {
    Component& c = *components[i];
    if (isActive) {
      if (!c.created) {
        // SendCreated also sends OnEnabled when the component is enabled.
        world.SendCreated(c);
      } else if (c.enabled && !c.notifiedEnabled) {
        c.notifiedEnabled = true;
        c.OnEnabled();
      }
    } else if (c.notifiedEnabled) {
      c.notifiedEnabled = false;
      c.OnDisabled();
    }
  }
  // Children inherit the change only where their own flag lets it through.
  for (auto* child : std::vector<Transform*>(transform.Children())) {
    if (!unchanged()) return;
    if (child->Object().activeSelf) child->Object().PropagateActivity(wasActive);
  }
}

void SceneObject::SetSurviveSceneChange(bool survive) {
  Transform* root = &transform;
  while (root->Parent()) root = root->Parent();
  root->Object().surviveSceneChange = survive;
  // Scene() and World::DestroyScene read the root's handle, so this one write moves the whole
  // tree.
  if (survive) root->Object().scene = SURVIVOR_SCENE;
}

SceneHandle SceneObject::Scene() const {
  const Transform* root = &transform;
  while (root->Parent()) root = root->Parent();
  return root->Object().scene;
}

void SceneObject::Destroy() {
  if (destroyPending) return;
  world.ScheduleDestroy(*this);
}

void Subscription::AddTo(SceneObject& owner) {
  owner.Own(std::move(*this));
}

}  // namespace Engine
