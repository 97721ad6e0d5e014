#include "game/player/skin/SkinManager.h"

#include "common/save/SaveManager.h"
#include "engine/core/SceneObject.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinDataHolder.h"

namespace Game::Player::Skin {

namespace {

using Common::Save::SaveManager;

constexpr std::int32_t DEFAULT_SKIN_ID = 0;

}  // namespace

Engine::Observable<const SkinData*>& SkinManager::Current() {
  if (!currentSkinData) currentSkinData = std::make_unique<Engine::Observable<const SkinData*>>();
  return *currentSkinData;
}

void SkinManager::ResetForTests() {
  currentSkinData = std::make_unique<Engine::Observable<const SkinData*>>();
}

void SkinManager::OnCreated() {
  const std::int32_t storedId =
      SaveManager::I()->Get(SaveManager::SaveKeyInt::SKIN_ID, DEFAULT_SKIN_ID);
  const SkinData* skin = skinDataHolder->GetSkinData(storedId);
  // An id from a larger catalogue of an older version matches nothing; without a skin the
  // characters would have no look at all, so the skin of a new installation stands in.
  if (!skin) skin = skinDataHolder->GetSkinData(DEFAULT_SKIN_ID);
  Current().SetValue(skin);
  Current()
      .Subscribe([first = true](const SkinData* data) mutable {
        // The skin held at start-up is no change of the player's to hurry to disk.
        if (data && first) SaveManager::I()->Set(SaveManager::SaveKeyInt::SKIN_ID, data->Id);
        if (data && !first)
          SaveManager::I()->SetAndFlushSoon(SaveManager::SaveKeyInt::SKIN_ID, data->Id);
        first = false;
      })
      .AddTo(Object());
}

const SkinData* SkinManager::NextReleasedSkin() {
  const auto n = static_cast<std::int32_t>(skinDataHolder->SkinDataList.size());
  const std::int32_t next = (Current().Value()->Id + 1) % n;
  const SkinData* skin = skinDataHolder->GetSkinData(next);
  Current().SetValue(skin);
  return skin;
}

}  // namespace Game::Player::Skin
