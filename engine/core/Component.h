#pragma once
#include <memory>

#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;

/// Behaviour attached to a SceneObject, which owns it. Notices, in order:
/// OnCreated (once, right after the template or scene that made it is fully built, in creation
/// order; delayed until the object is first active), OnEnabled/OnDisabled (when the object becomes
/// active/inactive in the hierarchy or the component is enabled/disabled), OnStarted (once, before
/// the first Update), Update (every frame while active and enabled), OnDestroyed (when the object
/// is really destroyed at the end of the frame of its Destroy).
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  /// The object this component is attached to.
  SceneObject& Object() const { return *owner; }
  /// The transform of the object this component is attached to.
  Transform& GetTransform() const;

  /// A component's own switch; the component acts only when enabled and its object is active.
  bool Enabled() const { return enabled; }
  /// Switches the component on or off; crossing "active and enabled" sends OnEnabled/OnDisabled.
  void SetEnabled(bool value);
  /// Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// The life token that Ref handles to this component share.
  const std::shared_ptr<LifeToken>& Token() const { return token; }

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnStarted() {}
  /// `deltaTime` is the frame's elapsed time in seconds.
  virtual void Update(float deltaTime) { (void)deltaTime; }
  virtual void OnDestroyed() {}

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* owner = nullptr;
  std::shared_ptr<LifeToken> token = std::make_shared<LifeToken>();
  bool enabled = true;
  bool created = false;
  bool started = false;
  bool notifiedEnabled = false;  // whether OnEnabled was the last notice sent
  bool wantsUpdate = true;

 protected:
  /// Components without per-frame work may turn this off to stay out of the update list.
  void SetWantsUpdate(bool value) { wantsUpdate = value; }
};

}  // namespace Engine
