#include "game/stage/PlayerManager.h"

#include "engine/core/Objects.h"
#include "game/player/PlayerController.h"
#include "game/player/owner/OwnerManager.h"

namespace Game::Stage {

void PlayerManager::OnCreated() {
  SetWantsUpdate(false);
  ownerManager = Object().GetComponent<Player::Owner::OwnerManager>();
}

Engine::SceneObject& PlayerManager::CreatePlayer(const StageData& stageData) {
  if (player) player->Destroy();
  const int start = stageData.StartBlockIdx;
  Engine::SceneObject& created =
      Engine::Instantiate(playerTemplate, stageData.GetBlockPosByIdx(start));
  player = Engine::Ref<Engine::SceneObject>(&created);
  auto* controller = created.GetComponent<Player::PlayerController>();
  controller->Show();
  ownerManager->Initialize(created);
  if (enterGrid) enterGrid(controller, start);
  return created;
}

Engine::SceneObject& PlayerManager::CreateCharacter(Engine::Vector3 position) {
  return Engine::Instantiate(playerTemplate, position);
}

}  // namespace Game::Stage
