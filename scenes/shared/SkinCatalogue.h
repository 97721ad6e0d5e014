#pragma once
#include "game/player/skin/SkinDataHolder.h"

namespace Scenes {

/// The skin catalogue (assets/skins/catalogue.toml), loaded once and kept for the process: the
/// current skin is a pointer into it. Needs the sprite library loaded first.
class SkinCatalogue {
 public:
  /// The catalogue; empty (and the reason logged once) when the file is broken.
  static const Game::Player::Skin::SkinDataHolder& Get();
};

}  // namespace Scenes
