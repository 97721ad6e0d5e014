#pragma once
#include <memory>
#include <vector>

#include "common/transition/SceneName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subscription.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/SceneManager.h"

namespace Common::Transition {

/// Changes screens in two halves: PreLoad starts loading the next scene with its activation held
/// back, AllowTransition releases it, and the switch happens once both the load has reached 0.9
/// and the release has come, whichever is last. Each screen's scene carries its own
/// TransitionManager; the first one created in a scene registers as I(), a second destroys its
/// own object. Pending transitions are polled once a frame and end with their component.
class TransitionManager : public Engine::Component {
 public:
  /// The registered instance, or null.
  static TransitionManager* I();

  /// Starts loading `scene` (single mode unless `isAdditive`) with activation held. A release
  /// given before this call does not count.
  void PreLoad(SceneName scene, bool isAdditive);
  /// Releases the pending transition, now or whenever its load reaches 0.9.
  void AllowTransition();
  /// The same handshake for unloading `scene`.
  void PreUnload(SceneName scene);

  /// Whether a release is waiting to be taken by a pending transition.
  bool IsAllowTransition() const { return isAllowTransition; }
  /// Transitions started here and not yet released.
  std::size_t PendingCount() const { return routines.size(); }

  /// Forgets the registered instance.
  static void ResetForTests();

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  struct Routine {
    std::shared_ptr<Engine::SceneLoadOperation> operation;
  };

  void OnLoadedScene(const Engine::SceneEvent& loaded);

  static inline Engine::Ref<TransitionManager> instance;

  bool isAllowTransition = false;
  std::vector<Routine> routines;
  Engine::Subscription sceneLoaded;
};

}  // namespace Common::Transition
