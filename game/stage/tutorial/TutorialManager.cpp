/*
 * Keeps at most one tutorial object alive, driven by the game state's load and cleared events.
 * Both remove the present one, and a load then instantiates the first template listed for the
 * stage.
 */
#include "game/stage/tutorial/TutorialManager.h"

#include "engine/core/Objects.h"
#include "game/game_manager/GameStateHandler.h"

namespace Game::Stage::Tutorial {

namespace {

using GameManager::GameStateHandler;

}  // namespace

void TutorialManager::OnCreated() {
  GameStateHandler::OnLoadEvent()
      .Subscribe([this](std::int32_t stageId) { OnStageLoad(stageId); })
      .AddTo(Object());
  GameStateHandler::OnClearedEvent()
      .Subscribe([this](Engine::Unit) { RemoveTutorial(); })
      .AddTo(Object());
}

void TutorialManager::OnStageLoad(std::int32_t stageId) {
  // Comes before the search, so a stage without an entry keeps no tutorial.
  RemoveTutorial();
  for (const TutorialData& data : tutorials) {
    if (data.StageId != stageId) continue;
    tutorial = &Engine::Instantiate(data.TutorialTemplate);
    return;
  }
}

void TutorialManager::RemoveTutorial() {
  if (tutorial) Engine::Destroy(*tutorial);
  tutorial = nullptr;
}

}  // namespace Game::Stage::Tutorial
