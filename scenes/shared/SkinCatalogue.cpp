#include "scenes/shared/SkinCatalogue.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/player/skin/SkinCatalogueLoader.h"
#include "scenes/game/GameSceneOptions.h"

namespace Scenes {

const Game::Player::Skin::SkinDataHolder& SkinCatalogue::Get() {
  static const Game::Player::Skin::SkinDataHolder holder = [] {
    Engine::AssetError error;
    std::optional<Game::Player::Skin::SkinDataHolder> loaded =
        Game::Player::Skin::SkinCatalogueLoader::LoadFile(
            GameSceneOptions::AssetDir / "skins" / "catalogue.toml", error);
    if (!loaded) {
      Engine::Log::Error("skins: " + error.Message());
      return Game::Player::Skin::SkinDataHolder{};
    }
    return std::move(*loaded);
  }();
  return holder;
}

}  // namespace Scenes
