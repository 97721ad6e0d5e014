#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/rx/Subscription.h"

namespace Engine {

class World;

/// Identifies a loaded scene. 0 is "no scene"; objects marked to survive scene changes live in a
/// scene of their own.
using SceneHandle = int;

/// A node of the scene: a name, a Transform, an ordered list of components it owns, an active-self
/// flag and a survive-scene-change flag. Created only by a World (Instantiate / CreateObject),
/// never deleted directly: Destroy is deferred to the end of the frame.
class SceneObject {
 public:
  /// Engine-internal: worlds make objects (see World::CreateObject).
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  /// The object's name, as FindChild matches it.
  const std::string& Name() const { return name; }
  /// Renames the object.
  void SetName(std::string n) { name = std::move(n); }
  /// Its transform: place, rotation, scale, parent and children.
  Transform& GetTransform() { return transform; }
  /// Its transform, read-only.
  const Transform& GetTransform() const { return transform; }
  /// The world that owns the object.
  World& GetWorld() const { return world; }

  /// Attaches a new component; its OnCreated runs when the current build finishes (or at once
  /// when no template or scene is being built). The object owns it.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  /// The first component of type T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The first component of type T on this object or any descendant (depth first), or null.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform.Children())
      if (auto* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every component of type T on this object, in attachment order.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Every component, in attachment order.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  /// Creates an empty child object (its components' created notices follow the open build).
  SceneObject& CreateChild(std::string childName);

  /// Finds a descendant by name; "a/b" walks a path of direct children.
  SceneObject* FindChild(std::string_view path) const;

  /// Its own active flag, whatever its ancestors say.
  bool ActiveSelf() const { return activeSelf; }
  /// Active itself and every ancestor active.
  bool ActiveInHierarchy() const;
  /// Activating or deactivating sends OnEnabled/OnDisabled to the components whose activity in the
  /// hierarchy changes (descendants included).
  void SetActive(bool active);

  /// Keeps the object (a root) alive across single-mode scene loads.
  void SetSurviveSceneChange(bool survive);
  /// Whether single-mode scene loads leave it alone.
  bool SurvivesSceneChange() const { return surviveSceneChange; }

  /// The scene of this object's root.
  SceneHandle Scene() const;
  /// Engine-internal: moves a root into `scene`.
  void SetScene(SceneHandle scene) { this->scene = scene; }

  /// Schedules destruction of this object, its children and their components at the end of the
  /// frame; until then it still exists and receives events.
  void Destroy();
  /// Whether Destroy was asked for and the frame has not ended yet.
  bool IsDestroyPending() const { return destroyPending; }

  /// Ends `subscription` when this object is really destroyed.
  void Own(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

  /// The life token that Ref handles to this object share.
  const std::shared_ptr<LifeToken>& Token() const { return token; }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void PropagateActivity(bool wasActive);

  World& world;
  std::string name;
  Transform transform;
  std::vector<std::unique_ptr<Component>> components;
  std::vector<Subscription> subscriptions;
  std::shared_ptr<LifeToken> token = std::make_shared<LifeToken>();
  SceneHandle scene = 0;
  bool activeSelf = true;
  bool surviveSceneChange = false;
  bool destroyPending = false;
};

}  // namespace Engine
