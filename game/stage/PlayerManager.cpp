/*
 * Makes characters from a single template. CreatePlayer also shows, marks and registers the new
 * character as the stage's start, while CreateCharacter leaves all of that to its caller.
 */
#include "game/stage/PlayerManager.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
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
  MarkStart(created);
  // OnCreated must have found the owner manager on this same object before this call, as the
  // pointer is used unchecked.
  ownerManager->Initialize(created);
  if (enterGrid) enterGrid(controller, start);
  return created;
}

void PlayerManager::MarkStart(Engine::SceneObject& character) {
  const Engine::Sprite* mark = Engine::SpriteLibrary::Find("start_mark");
  // Looking for the child by name makes repeated calls harmless: a character never gets a second
  // badge. Without the sprite no badge is made.
  if (!mark || character.FindChild("StartMark")) return;
  Engine::SceneObject& badge = character.CreateChild("StartMark");
  badge.GetTransform().SetLocalPosition({MARK_X, MARK_Y, 0.0f});
  auto& renderer = badge.AddComponent<Engine::SpriteRenderer>(mark);
  // The order is taken relative to the body, so the badge stays just above it whatever order the
  // body has.
  if (const auto* body = character.GetComponent<Engine::SpriteRenderer>())
    renderer.SetSortOrder(body->GetSortOrder() + MARK_SORT_ABOVE);
}

Engine::SceneObject& PlayerManager::CreateCharacter(Engine::Vector3 position) {
  return Engine::Instantiate(playerTemplate, position);
}

}  // namespace Game::Stage
