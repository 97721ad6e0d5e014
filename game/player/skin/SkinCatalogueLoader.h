#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "game/player/skin/SkinDataHolder.h"

namespace Game::Player::Skin {

/// Reads the skin catalogue (assets/skins/catalogue.toml):
///
///   [[skins]]
///   id = 0                               # 0 .. n - 1, each once
///   name = "Blob"
///   thumbnail = "blob_thumb"             # sprite names from the sprite library
///   clone_thumbnail = "blob_clone_thumb"
///   owner_controller = "blob_owner.toml" # animation controllers, relative to the catalogue
///   clone_controller = "blob_clone.toml"
///
/// Each controller must have the bool "isMove", the trigger "clear" and a clip event calling
/// "OnEndClearAnim". Every problem is an error naming the file, the line and the reason.
class SkinCatalogueLoader {
 public:
  static constexpr std::string_view END_CLEAR_EVENT = "OnEndClearAnim";

  /// The catalogue, or nothing with `error` filled. With `resolveSprites` the sprites must exist
  /// in the sprite library (load it first); without, sprite pointers stay null (tools, tests).
  static std::optional<SkinDataHolder> LoadFile(const std::filesystem::path& path,
                                                Engine::AssetError& error,
                                                bool resolveSprites = true);
};

}  // namespace Game::Player::Skin
