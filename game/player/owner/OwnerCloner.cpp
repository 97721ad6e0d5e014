/*
 * Makes a clone hang under the character it was made from, after letting go of the characters that
 * hung there before, so the parent carries only its newest clone.
 */
#include "game/player/owner/OwnerCloner.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "game/player/PlayerController.h"

namespace Game::Player::Owner {

Engine::SceneObject* OwnerCloner::Clone(int count) {
  Engine::Transform& transform = GetTransform();
  // Runs backwards because detaching a child shortens the list, and the indices still to visit
  // stay valid.
  for (int i = transform.ChildCount() - 1; i >= 0; --i) {
    Engine::Transform* child = transform.Child(i);
    if (child->Object().GetComponent<PlayerController>()) child->SetParent(nullptr, true);
  }
  Engine::Vector3 position = transform.Position();
  position.y += static_cast<float>(count);
  return &Engine::Instantiate(playerTemplate, position, 0.0f, &transform);
}

}  // namespace Game::Player::Owner
