#include "game/stage/StageObjects.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "game/input/InputListener.h"
#include "game/player/owner/OwnerManager.h"
#include "game/stage/PlayerManager.h"
#include "game/stage/StageCreator.h"
#include "game/stage/StageManager.h"

namespace Game::Stage {

StageObjects::Built StageObjects::Build(Engine::SceneObject& object, Parts parts) {
  auto& stageManager = object.AddComponent<StageManager>();
  auto& creator = object.AddComponent<StageCreator>();
  auto& playerManager = object.AddComponent<PlayerManager>();
  auto& ownerManager = object.AddComponent<Player::Owner::OwnerManager>();
  stageManager.holder = parts.holder;
  stageManager.inputListener = parts.inputListener;
  if (parts.inputListener) parts.inputListener->stageHolder = parts.holder;
  stageManager.ownerManager = &ownerManager;
  creator.playerManager = &playerManager;
  creator.stageParent = parts.stageParent;
  creator.terrainTemplates = std::move(parts.terrainTemplates);
  creator.goalTemplate = std::move(parts.goalTemplate);
  creator.wallBlockSprites = std::move(parts.wallBlockSprites);
  playerManager.playerTemplate = std::move(parts.playerTemplate);
  ownerManager.stageManager = &stageManager;
  return {stageManager, ownerManager};
}

}  // namespace Game::Stage
