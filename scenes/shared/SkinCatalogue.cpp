/*
 * Reads a folder's skin catalogue on the first request and answers later ones from a static map.
 */
#include "scenes/shared/SkinCatalogue.h"

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "game/player/skin/SkinCatalogueLoader.h"

namespace Scenes {

namespace {

Game::Player::Skin::SkinDataHolder Load(const std::filesystem::path& assetDir) {
  Engine::AssetError error;
  std::optional<Game::Player::Skin::SkinDataHolder> loaded =
      Game::Player::Skin::SkinCatalogueLoader::LoadFile(assetDir / "skins" / "catalogue.toml",
                                                        error);
  // The empty holder is cached like a good one, so a broken file is not read again until the
  // process restarts.
  if (!loaded) {
    Engine::Log::Error("skins: " + error.Message());
    return Game::Player::Skin::SkinDataHolder{};
  }
  return std::move(*loaded);
}

}  // namespace

const Game::Player::Skin::SkinDataHolder& SkinCatalogue::Get(
    const std::filesystem::path& assetDir) {
  // A map's entries stay where they are: the skin manager keeps a pointer into one.
  static std::map<std::filesystem::path, Game::Player::Skin::SkinDataHolder> loaded;
  // Looked up first because emplace would run Load even for a known folder. Paths compare as
  // written: "assets" and "./assets" load separately.
  auto found = loaded.find(assetDir);
  if (found == loaded.end()) found = loaded.emplace(assetDir, Load(assetDir)).first;
  return found->second;
}

}  // namespace Scenes
