/*
 * Puts the stage components on one scene object and joins them by plain pointers. All six are
 * added before the first pointer is set, so each partner exists when its address is taken. The one
 * session holder is shared by the manager, the presenter and the owner model.
 */
#include "game/stage/StageObjects.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "game/input/InputListener.h"
#include "game/player/owner/OwnerManager.h"
#include "game/stage/BoardPresenter.h"
#include "game/stage/GameSessionHolder.h"
#include "game/stage/PlayerManager.h"
#include "game/stage/StageCreator.h"
#include "game/stage/StageManager.h"

namespace Game::Stage {

StageObjects::Built StageObjects::Build(Engine::SceneObject& object, Parts parts) {
  auto& sessions = object.AddComponent<GameSessionHolder>();
  auto& stageManager = object.AddComponent<StageManager>();
  auto& creator = object.AddComponent<StageCreator>();
  auto& playerManager = object.AddComponent<PlayerManager>();
  auto& ownerManager = object.AddComponent<Player::Owner::OwnerManager>();
  auto& presenter = object.AddComponent<BoardPresenter>();
  stageManager.holder = parts.holder;
  stageManager.inputListener = parts.inputListener;
  // The listener may be null; the manager and the presenter then simply receive that null.
  if (parts.inputListener) parts.inputListener->stageHolder = parts.holder;
  stageManager.ownerManager = &ownerManager;
  stageManager.sessions = &sessions;
  stageManager.presenter = &presenter;
  presenter.sessions = &sessions;
  presenter.players = &playerManager;
  presenter.inputListener = parts.inputListener;
  ownerManager.sessions = &sessions;
  creator.playerManager = &playerManager;
  creator.stageParent = parts.stageParent;
  // Parts came by value, so its containers can be moved out rather than copied.
  creator.terrainTemplates = std::move(parts.terrainTemplates);
  creator.goalTemplate = std::move(parts.goalTemplate);
  creator.wallBlockSprites = std::move(parts.wallBlockSprites);
  creator.goalColumnSprites = parts.goalColumnSprites;
  creator.goalColumnSort = parts.goalColumnSort;
  playerManager.playerTemplate = std::move(parts.playerTemplate);
  // AddBlock is static, so this hook carries no manager instance.
  playerManager.enterGrid = &StageManager::AddBlock;
  // Both references are good only while their components live.
  return {stageManager, ownerManager};
}

}  // namespace Game::Stage
