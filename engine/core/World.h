#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/rx/EventStream.h"

namespace Engine {

/// The scene handle of objects that survive every scene change.
inline constexpr SceneHandle SURVIVOR_SCENE = -1;

/// Owns every scene object and runs the component lifecycle. One World is current at a time
/// (the Runtime's); game code reaches it through the free functions of engine/core/Objects.h.
class World {
 public:
  /// Becomes the current world until destroyed (the previous one is current again then).
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  /// The world of the running Runtime (or the most recently created one in tests).
  static World& Current();
  /// Whether a world exists.
  static bool HasCurrent();

  /// Creates an empty object under `parent` (a root in the build scene when null).
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Builds `blueprint`, places it, then sends the created notices of everything it made.
  SceneObject& Instantiate(const Template& blueprint, Vector3 position = {}, float rotation = 0.0f,
                           Transform* parent = nullptr);

  /// While a build is open, created notices wait; the outermost EndBuild sends them in creation
  /// order. Instantiate and scene building open one.
  void BeginBuild();
  /// Closes the build BeginBuild opened; the outermost sends the created notices.
  void EndBuild();

  /// The scene that receives new root objects.
  SceneHandle BuildScene() const { return buildScene; }
  /// Makes `scene` the one new roots go to.
  void SetBuildScene(SceneHandle scene) { buildScene = scene; }

  /// The first component of type T on an active object of any loaded scene, in creation order.
  template <class T>
  T* FindComponent() const {
    for (Component* c : components)
      if (auto* t = dynamic_cast<T*>(c); t && c->owner->ActiveInHierarchy()) return t;
    return nullptr;
  }
  /// Every component of type T on an active object of any loaded scene, in creation order.
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> out;
    for (Component* c : components)
      if (auto* t = dynamic_cast<T*>(c); t && c->owner->ActiveInHierarchy()) out.push_back(t);
    return out;
  }
  /// The first active root object named `name`, or null.
  SceneObject* FindObject(std::string_view name) const;
  /// Every root object, in creation order.
  std::vector<SceneObject*> Roots() const;
  /// Number of objects, pending destruction included.
  std::size_t ObjectCount() const { return objects.size(); }

  /// Destroys (deferred) every root of `scene`.
  void DestroyScene(SceneHandle scene);

  /// Frame phase 3 (see Runtime::Step for the order): started notices for new active components.
  void RunStarted();
  /// Frame phase 4: per-frame updates of started components, then the tick stream.
  void RunUpdates(float deltaTime);
  /// Frame phase 8: really destroys what Destroy scheduled.
  void FlushDestroyed();

  /// Published once a frame after the components' updates, with the frame's elapsed seconds.
  const EventStream<float>& EveryUpdate() const { return tick; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  void Register(Component& component);
  void FlushCreated();
  void SendCreated(Component& component);
  void ScheduleDestroy(SceneObject& object);
  void CollectTree(SceneObject& object, std::vector<SceneObject*>& out);

  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<Component*> components;  // creation order
  std::vector<Component*> pendingCreated;
  std::vector<SceneObject*> pendingDestroy;
  EventStream<float> tick;
  SceneHandle buildScene = 1;
  int buildDepth = 0;
  CurrentInstance<World> currentInstance{*this};
};

}  // namespace Engine
