#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/rx/EventStream.h"
#include "engine/scene/SceneLoadOperation.h"

namespace Engine {

class World;

/// What the scene-loaded and scene-unloaded events carry.
struct SceneEvent {
  /// The scene that was loaded or unloaded.
  SceneHandle Scene = 0;
  /// Its registered name.
  std::string Name;
  /// The load's mode; on unloading, Single when a single load replaced it, Additive otherwise.
  LoadSceneMode Mode = LoadSceneMode::Single;
};

/// The registry of scene builders by name and the loads and unloads between scenes. One per
/// Runtime (`Runtime::Current().Scenes()`); main thread only.
///
/// Timing of an asynchronous load, within the frame phases of Runtime::Step:
///  - each phase 7 (StepOperations) raises progress by 0.45, up to 0.9; an operation at 0.9 whose
///    activation is allowed is picked there (one scene change a frame, the oldest request first),
///    and in single mode every object not marked to survive is scheduled for destruction;
///  - phase 8 first destroys those objects, then ActivateReady builds the new scene, so the old
///    objects are gone before the new scene's first started notice and update (next frame).
/// Before any load, objects live in an unnamed start-up scene, which a single load replaces too.
class SceneManager {
 public:
  /// Creates a scene's root objects in the world.
  using Builder = std::function<void(World&)>;

  /// Loads scenes into `world`.
  explicit SceneManager(World& world);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// Registers (or replaces) the builder of scene `name`. The builder creates the scene's root
  /// objects; created notices run once the whole scene is built.
  void RegisterScene(std::string name, Builder build);
  /// Whether a builder is registered under `name`.
  bool IsRegistered(std::string_view name) const;

  /// Starts loading scene `name` over the next frames. An unknown name logs an error and returns
  /// an operation that is already done (progress 1, Failed) having loaded nothing.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
  /// Starts unloading the oldest loaded scene named `name`; its objects are destroyed when the
  /// operation activates (the allow-activation flag holds it at 0.9 like a load). A scene that is
  /// not loaded, or the only loaded scene, logs an error and gives a done, Failed operation.
  std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(std::string_view name);
  /// Builds scene `name` now (start-up, `--scene NAME`). Single mode schedules the old objects'
  /// destruction for the end of the current (or next) frame. False, with an error logged, for an
  /// unknown name.
  bool LoadSceneImmediately(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

  /// Published right after a scene has been built and its created notices have run.
  const EventStream<SceneEvent>& OnSceneLoaded() const { return sceneLoaded; }
  /// Published when a scene leaves the loaded scenes (unloaded, or replaced by a single load).
  const EventStream<SceneEvent>& OnSceneUnloaded() const { return sceneUnloaded; }

  /// The active scene receives new root objects. A single load makes the new scene active; an
  /// additive load leaves the active scene as it is. Each change traces `scene <Name>`.
  SceneHandle ActiveScene() const { return activeScene; }
  /// The active scene's name; empty for the start-up scene.
  std::string ActiveSceneName() const { return SceneName(activeScene); }
  /// Makes the most recently loaded scene named `name` active; false if none is loaded.
  bool SetActiveScene(std::string_view name);
  /// Makes the loaded scene `scene` active; false if it is not loaded.
  bool SetActiveScene(SceneHandle scene);

  /// Whether a scene named `name` is loaded.
  bool IsLoaded(std::string_view name) const;
  /// The name of a loaded scene; empty for the start-up scene and unknown handles.
  std::string SceneName(SceneHandle scene) const;
  /// Loaded scenes in load order.
  std::vector<SceneHandle> LoadedScenes() const;
  /// Operations not yet done, oldest first.
  std::size_t PendingOperations() const { return operations.size(); }

  /// Frame phase 7: advances running load and unload operations.
  void StepOperations();
  /// Frame phase 8, after deferred destruction: activates loads that are ready and allowed.
  void ActivateReady();

 private:
  struct LoadedScene {
    SceneHandle handle = 0;
    std::string name;
  };

  std::shared_ptr<SceneLoadOperation> FailedOperation(SceneLoadOperation::Kind kind,
                                                      std::string_view name, LoadSceneMode mode);
  void DestroyAllButSurvivors(SceneHandle keep);
  SceneHandle Build(const std::string& name, LoadSceneMode mode);
  void FinishUnload(SceneLoadOperation& op);
  void MakeActive(SceneHandle scene);
  const LoadedScene* Find(SceneHandle scene) const;

  World& world;
  std::map<std::string, Builder, std::less<>> builders;
  std::vector<LoadedScene> loaded;
  std::vector<std::shared_ptr<SceneLoadOperation>> operations;
  std::shared_ptr<SceneLoadOperation> activating;
  EventStream<SceneEvent> sceneLoaded;
  EventStream<SceneEvent> sceneUnloaded;
  SceneHandle activeScene = 0;
  SceneHandle nextHandle = 2;
};

}  // namespace Engine
