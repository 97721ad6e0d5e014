/*
 * Finds a skin by comparing ids in turn, because list order need not follow them.
 */
#include "game/player/skin/SkinDataHolder.h"

namespace Game::Player::Skin {

const SkinData* SkinDataHolder::GetSkinData(std::int32_t id) const {
  for (const SkinData& skin : SkinDataList)
    if (skin.Id == id) return &skin;
  return nullptr;
}

}  // namespace Game::Player::Skin
