#pragma once
#include <cstdint>
#include <vector>

#include "game/player/skin/SkinData.h"

namespace Game::Player::Skin {

/// The skin catalogue. Invariant (checked by the loader): with n skins the ids are exactly
/// 0 .. n - 1, each once; skin 0 is the skin of a new installation. Pointers to entries stay valid
/// as long as the list is not changed.
struct SkinDataHolder {
  std::vector<SkinData> SkinDataList;

  /// The first skin whose Id is `id`, or null.
  const SkinData* GetSkinData(std::int32_t id) const;
};

}  // namespace Game::Player::Skin
