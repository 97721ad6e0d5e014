/*
 * Loads and unloads scenes over several frames, keeping a list of loaded scenes and a queue of
 * requests. A request only creates an operation; StepOperations later moves one ready operation
 * into `activating` and has the outgoing objects destroyed, and ActivateReady then builds the new
 * scene or drops the old record and reports completion. The two must run in that order, with
 * deferred destruction between them. LoadSceneImmediately skips the queue but shares Build, which
 * hands out scene handles and publishes the events.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Two steps reach the ready mark: 0 to 0.45 to 0.9. A held operation would get 1.35 on the third,
// so StepOperations clamps it back to 0.9.
constexpr float PROGRESS_PER_FRAME = 0.45f;
constexpr float READY_PROGRESS = 0.9f;
}  // namespace

SceneManager::SceneManager(World& world) : world(world) {
  // Objects made before the first load belong to the world's start-up scene.
  loaded.push_back({world.BuildScene(), ""});
  activeScene = world.BuildScene();
}

void SceneManager::RegisterScene(std::string name, Builder build) {
  // Queued loads keep only the scene name, so one that activates after a replacement runs the new
  // builder.
  builders[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return builders.contains(name);
}

std::shared_ptr<SceneLoadOperation> SceneManager::FailedOperation(SceneLoadOperation::Kind kind,
                                                                  std::string_view name,
                                                                  LoadSceneMode mode) {
  // This operation never enters the queue, so its completed event is never published; the caller
  // has to look at IsDone.
  auto op = std::make_shared<SceneLoadOperation>(kind, std::string(name), mode);
  op->progress = 1.0f;
  op->done = true;
  op->failed = true;
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                                 LoadSceneMode mode) {
  // Builders are never removed, so a name that passes here can still be looked up when Build runs
  // frames later.
  if (!IsRegistered(name)) {
    Log::Error("cannot load scene \"" + std::string(name) + "\": no such scene is registered");
    return FailedOperation(SceneLoadOperation::Kind::Load, name, mode);
  }
  auto op =
      std::make_shared<SceneLoadOperation>(SceneLoadOperation::Kind::Load, std::string(name), mode);
  operations.push_back(op);
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  // The start-up scene has an empty name and is excluded explicitly, so asking for "" cannot match
  // it.
  auto it = std::find_if(loaded.begin(), loaded.end(),
                         [&](const LoadedScene& s) { return !s.name.empty() && s.name == name; });
  if (it == loaded.end()) {
    Log::Error("cannot unload scene \"" + std::string(name) + "\": it is not loaded");
    return FailedOperation(SceneLoadOperation::Kind::Unload, name, LoadSceneMode::Additive);
  }
  // This checks only the present moment. With A and B loaded, unloads of both requested together
  // pass here; once A is gone, StepOperations finds B alone and fails the second.
  if (loaded.size() == 1) {
    Log::Error("cannot unload scene \"" + std::string(name) + "\": it is the only loaded scene");
    return FailedOperation(SceneLoadOperation::Kind::Unload, name, LoadSceneMode::Additive);
  }
  auto op = std::make_shared<SceneLoadOperation>(SceneLoadOperation::Kind::Unload,
                                                 std::string(name), LoadSceneMode::Additive);
  // The handle fixes which scene is meant, since the same name can be loaded more than once.
  op->scene = it->handle;
  operations.push_back(op);
  return op;
}

bool SceneManager::LoadSceneImmediately(std::string_view name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    Log::Error("cannot load scene \"" + std::string(name) + "\": no such scene is registered");
    return false;
  }
  // The handle is only read here; Build takes the same value. The old roots are scheduled before
  // the new ones exist.
  const SceneHandle handle = nextHandle;
  if (mode == LoadSceneMode::Single) DestroyAllButSurvivors(handle);
  Build(std::string(name), mode);
  return true;
}

void SceneManager::StepOperations() {
  for (auto& op : operations)
    op->progress = std::min(READY_PROGRESS, op->progress + PROGRESS_PER_FRAME);
  // A picked operation waits for ActivateReady; picking another would overwrite it. Progress above
  // still advances meanwhile.
  if (activating) return;
  // One scene change a frame keeps "single replaces everything loaded before it" exact.
  auto it = std::find_if(operations.begin(), operations.end(), [](const auto& op) {
    // A held operation is passed over, so it does not block younger ones that are ready.
    return op->progress >= READY_PROGRESS && op->allowActivation;
  });
  if (it == operations.end()) return;
  activating = *it;
  operations.erase(it);
  if (activating->kind == SceneLoadOperation::Kind::Unload) {
    // The size matters only while the target is still loaded; if it has already gone, the
    // operation completes without failing.
    if (Find(activating->scene) && loaded.size() == 1) {
      Log::Error("cannot unload scene \"" + activating->sceneName +
                 "\": it is the only loaded scene");
      activating->failed = true;
    } else {
      // The record stays in `loaded` until FinishUnload, so name lookups still find the scene
      // while its objects are going.
      world.DestroyScene(activating->scene);
    }
  } else if (activating->mode == LoadSceneMode::Single) {
    // The handle the new scene will get: nothing else takes one before ActivateReady.
    DestroyAllButSurvivors(nextHandle);
  }
}

void SceneManager::ActivateReady() {
  if (!activating) return;
  // The local pointer keeps the operation alive through the publishing below, even if the
  // requester dropped it, and a nested call finds nothing to activate.
  auto op = std::move(activating);
  activating = nullptr;
  if (op->kind == SceneLoadOperation::Kind::Unload) {
    if (!op->failed) FinishUnload(*op);
  } else {
    // Destroy notices may have made new roots in the old scenes; they go as well.
    if (op->mode == LoadSceneMode::Single) DestroyAllButSurvivors(nextHandle);
    // Build publishes the scene-loaded event before it returns, so handlers of that event still
    // see 0 in the operation's Scene().
    op->scene = Build(op->sceneName, op->mode);
  }
  // The state is final before publishing, so handlers see a finished operation. Unloads that
  // failed in StepOperations also complete here.
  op->progress = 1.0f;
  op->done = true;
  op->completed.Publish(Unit{});
}

void SceneManager::FinishUnload(SceneLoadOperation& op) {
  const LoadedScene* scene = Find(op.scene);
  if (!scene) return;  // already replaced by a single load
  // Copies the handle and name first, because `scene` points into `loaded` and the erase
  // invalidates it.
  const SceneEvent event{scene->handle, scene->name, LoadSceneMode::Additive};
  std::erase_if(loaded, [&](const LoadedScene& s) { return s.handle == event.Scene; });
  // The most recently loaded remaining scene takes over: with A, B, C loaded and B active,
  // unloading B activates C. Handlers of the event below already see the new active scene.
  if (activeScene == event.Scene && !loaded.empty()) MakeActive(loaded.back().handle);
  sceneUnloaded.Publish(event);
}

void SceneManager::DestroyAllButSurvivors(SceneHandle keep) {
  for (SceneObject* root : world.Roots())
    if (!root->SurvivesSceneChange() && root->Scene() != keep) root->Destroy();
}

SceneHandle SceneManager::Build(const std::string& name, LoadSceneMode mode) {
  // The only place that uses up a handle; values are not reused, so an old handle cannot come to
  // mean a newer scene.
  const SceneHandle handle = nextHandle++;
  std::vector<LoadedScene> replaced;
  // The old records move aside so that `loaded` holds just the new scene during the build, while
  // their names remain available for the unloaded events.
  if (mode == LoadSceneMode::Single) replaced.swap(loaded);
  loaded.push_back({handle, name});

  world.SetBuildScene(handle);
  world.BeginBuild();
  builders.at(name)(world);
  world.EndBuild();
  // Reads `activeScene` after the builder has run, so a switch made during the build is kept.
  // After an additive load new roots go to the active scene again.
  world.SetBuildScene(activeScene);

  for (const LoadedScene& old : replaced)
    sceneUnloaded.Publish({old.handle, old.name, LoadSceneMode::Single});
  if (mode == LoadSceneMode::Single) MakeActive(handle);
  sceneLoaded.Publish({handle, name, mode});
  return handle;
}

void SceneManager::MakeActive(SceneHandle scene) {
  const bool changed = activeScene != scene;
  activeScene = scene;
  // Set even when the scene is unchanged, because Build points the world elsewhere for a while;
  // only a real change is traced.
  world.SetBuildScene(scene);
  if (changed) Trace::Line("scene", SceneName(scene));
}

bool SceneManager::SetActiveScene(std::string_view name) {
  // Searches from the newest, unlike UnloadSceneAsync: with two scenes of one name under handles 2
  // and 3, this activates 3 and an unload takes 2.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    if (!it->name.empty() && it->name == name) {
      MakeActive(it->handle);
      return true;
    }
  }
  return false;
}

bool SceneManager::SetActiveScene(SceneHandle scene) {
  if (!Find(scene)) return false;
  MakeActive(scene);
  return true;
}

bool SceneManager::IsLoaded(std::string_view name) const {
  return std::any_of(loaded.begin(), loaded.end(),
                     [&](const LoadedScene& s) { return !s.name.empty() && s.name == name; });
}

std::string SceneManager::SceneName(SceneHandle scene) const {
  const LoadedScene* s = Find(scene);
  return s ? s->name : std::string{};
}

std::vector<SceneHandle> SceneManager::LoadedScenes() const {
  std::vector<SceneHandle> out;
  for (const LoadedScene& s : loaded) out.push_back(s.handle);
  return out;
}

// The pointer refers to an element of `loaded` and is good only until that list changes.
const SceneManager::LoadedScene* SceneManager::Find(SceneHandle scene) const {
  for (const LoadedScene& s : loaded)
    if (s.handle == scene) return &s;
  return nullptr;
}

}  // namespace Engine
