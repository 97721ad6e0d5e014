#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
/// current skin's owner or clone animation set, swapped whenever the skin changes, and the owner's
/// frame: the owner is told from its clones by a mark, not by colour alone).
class OwnerController : public Engine::Component {
 public:
  OwnerController() { SetWantsUpdate(false); }

  // Scene data (never reassigned): the frame shown only around the character in control.
  Engine::Ref<Engine::SceneObject> ownerMark;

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
