#include "game/player/owner/OwnerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/player/owner/OwnerCloner.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinManager.h"

namespace Game::Player::Owner {

void OwnerController::OnCreated() {
  cloner = Object().GetComponent<OwnerCloner>();
  animator = Object().GetComponent<Engine::Animator>();
  SetOwner(false);
  Skin::SkinManager::CurrentSkinData()
      .Subscribe([this](const Skin::SkinData* data) { UpdateSkin(data); })
      .AddTo(Object());
}

void OwnerController::SetOwner(bool value) {
  isOwner = value;
  if (ownerMark) ownerMark->SetActive(value);
  UpdateSkin(Skin::SkinManager::CurrentSkinData().Value());
}

void OwnerController::UpdateSkin(const Skin::SkinData* data) {
  // Only a process that never created a SkinManager has no skin; the character then keeps the
  // template's look rather than losing its animation.
  if (!data || !animator) return;
  const auto& look = isOwner ? data->OwnerController : data->CloneController;
  // Re-applying the look it already has (every switch does) must not restart its animation.
  if (animator->Controller() != look) animator->SetController(look);
}

Engine::SceneObject* OwnerController::Clone(int count) {
  return cloner->Clone(count);
}

}  // namespace Game::Player::Owner
