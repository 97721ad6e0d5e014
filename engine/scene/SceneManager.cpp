#include "engine/scene/SceneManager.h"

namespace Engine {

void SceneManager::StepOperations() {}
void SceneManager::ActivateReady() { (void)world; }

}  // namespace Engine
