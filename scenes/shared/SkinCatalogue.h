#pragma once
#include <filesystem>

#include "game/player/skin/SkinDataHolder.h"

namespace Scenes {

/// The skin catalogue (skins/catalogue.toml of an assets folder), loaded once per folder and kept
/// for the process: the current skin is a pointer into it. Needs the sprite library loaded first.
class SkinCatalogue {
 public:
  /// The catalogue of `assetDir`; empty (and the reason logged once) when the file is broken.
  static const Game::Player::Skin::SkinDataHolder& Get(const std::filesystem::path& assetDir);
};

}  // namespace Scenes
