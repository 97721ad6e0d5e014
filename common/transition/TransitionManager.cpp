#include "common/transition/TransitionManager.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"

namespace Common::Transition {

namespace {
constexpr float LOADED_PROGRESS = 0.9f;
}

TransitionManager* TransitionManager::I() {
  return instance.Get();
}

void TransitionManager::PreLoad(SceneName scene, bool isAdditive) {
  isAllowTransition = false;
  Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
  // Held by this component, not its object: in single mode the object is gone before the new
  // scene is built, and then the loader has made that scene active by itself.
  if (!sceneLoaded.Active()) {
    sceneLoaded = scenes.OnSceneLoaded().Subscribe(
        [this](const Engine::SceneEvent& loaded) { OnLoadedScene(loaded); });
  }
  auto operation =
      scenes.LoadSceneAsync(SceneNameText(scene), isAdditive ? Engine::LoadSceneMode::Additive
                                                             : Engine::LoadSceneMode::Single);
  operation->SetAllowSceneActivation(false);
  routines.push_back({std::move(operation)});
}

void TransitionManager::AllowTransition() {
  isAllowTransition = true;
}

void TransitionManager::PreUnload(SceneName scene) {
  isAllowTransition = false;
  auto operation = Engine::Runtime::Current().Scenes().UnloadSceneAsync(SceneNameText(scene));
  operation->SetAllowSceneActivation(false);
  routines.push_back({std::move(operation)});
}

void TransitionManager::Update(float) {
  // One release is taken by the oldest pending transition that is ready for it.
  for (auto it = routines.begin(); it != routines.end(); ++it) {
    if (it->operation->Progress() < LOADED_PROGRESS || !isAllowTransition) continue;
    it->operation->SetAllowSceneActivation(true);
    isAllowTransition = false;
    routines.erase(it);
    return;
  }
}

void TransitionManager::OnLoadedScene(const Engine::SceneEvent& loaded) {
  sceneLoaded.Dispose();
  Engine::Runtime::Current().Scenes().SetActiveScene(loaded.Scene);
}

void TransitionManager::OnCreated() {
  if (!instance.alive()) {
    instance = this;
  } else if (instance.Get() != this) {
    Object().Destroy();
  }
}

void TransitionManager::ResetForTests() {
  instance = nullptr;
}

}  // namespace Common::Transition
