#include "debug/DebugManager.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/platform/Runtime.h"
#include "engine/rx/FrameStreams.h"
#include "game/game_manager/GameStateHandler.h"

namespace Debugs {

using Game::GameManager::GameStateHandler;

void DebugManager::OnCreated() {
  Engine::EveryUpdate().Subscribe([this](float) { OnTick(); }).AddTo(Object());
}

void DebugManager::OnTick() {
  // The world's tick keeps coming while this object is switched off; the shortcuts should not.
  if (!IsActiveAndEnabled()) return;
  const Engine::InputState& input = Engine::Runtime::Current().Input();
  if (input.GetKeyDown(Engine::Key::LeftBracket)) {
    GameStateHandler::OnPrevStage();
  } else if (input.GetKeyDown(Engine::Key::RightBracket)) {
    GameStateHandler::OnNextStage();
  }
}

}  // namespace Debugs
