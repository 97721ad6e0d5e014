#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class AnimatorController;
struct Sprite;
}  // namespace Engine

namespace Game::Player::Skin {

/// One look for the characters. Sprites live in the sprite library; the controllers are shared
/// with every animator that plays them. Both controllers have the bool "isMove", the trigger
/// "clear" and a clear clip ending with the call of OnEndClearAnim.
struct SkinData {
  /// Identity and place in the cycling order.
  std::int32_t Id = 0;
  std::string Name;
  /// The settings window's preview.
  const Engine::Sprite* Thumbnail = nullptr;
  /// The clone-limit icons.
  const Engine::Sprite* CloneThumbnail = nullptr;
  /// The animation set of the current owner.
  std::shared_ptr<const Engine::AnimatorController> OwnerController;
  /// The animation set of every other character.
  std::shared_ptr<const Engine::AnimatorController> CloneController;
};

}  // namespace Game::Player::Skin
