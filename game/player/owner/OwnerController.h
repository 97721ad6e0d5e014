#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Animator;
class SceneObject;
}  // namespace Engine

namespace Game::Player::Skin {
struct SkinData;
}

namespace Game::Player::Owner {

class OwnerCloner;

/// On every character: whether it is the current owner, and the look that follows from it (the
/// current skin's owner or clone animation set, swapped whenever the skin changes).
class OwnerController : public Engine::Component {
 public:
  OwnerController() { SetWantsUpdate(false); }

  /// Records the flag and applies the matching look of the current skin.
  void SetOwner(bool isOwner);
  bool IsOwner() const { return isOwner; }
  /// A new character `count` cells above this one (see OwnerCloner::Clone).
  Engine::SceneObject* Clone(int count);

 protected:
  void OnCreated() override;

 private:
  void UpdateSkin(const Skin::SkinData* data);

  OwnerCloner* cloner = nullptr;
  Engine::Animator* animator = nullptr;
  bool isOwner = false;
};

}  // namespace Game::Player::Owner
