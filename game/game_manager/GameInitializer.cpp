#include "game/game_manager/GameInitializer.h"

#include <string>

#include "common/save/SaveManager.h"
#include "engine/core/Log.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameStateHandler.h"

namespace Game::GameManager {

using Common::Save::SaveManager;

void GameInitializer::OnStarted() {
  if (CustomStage::Current() && CustomStage::StageId() > 0) {
    GameStateHandler::OnLoad(CustomStage::StageId());
    return;
  }
  int stageId = SaveManager::I()->Get(SaveManager::SaveKeyInt::STAGE_ID, 1);
  // Only an edited store holds such an id; loading it would look up a stage before the first.
  if (stageId < 1) {
    Engine::Log::Error("saved STAGE_ID " + std::to_string(stageId) +
                       " is below 1; starting stage 1");
    stageId = 1;
  }
  GameStateHandler::OnLoad(stageId);
}

}  // namespace Game::GameManager
