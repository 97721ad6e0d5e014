/*
 * Mirrors two observed values, the clones left and the current skin, in a pool of icons. A new
 * count rebuilds which icons are on, and a new skin repaints the pool. Game-state events touch
 * only the row's opacity, so the icons keep following both values while the row is transparent.
 */
#include "game/ui/CloneLimitViewer.h"

#include "engine/core/Objects.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/UiTweens.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerManager.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinManager.h"
#include "game/ui/CloneLimitImageController.h"

namespace Game::UI {

namespace {

using GameManager::GameStateHandler;
using Player::Owner::OwnerManager;
using Player::Skin::SkinData;
using Player::Skin::SkinManager;

const Engine::Sprite* CloneThumbnailOf(const SkinData* skinData) {
  return skinData ? skinData->CloneThumbnail : nullptr;
}

}  // namespace

void CloneLimitViewer::OnCreated() {
  GameStateHandler::OnInitializeEvent()
      .Subscribe([this](const Stage::StageData*) {
        // Cleared at once because the fade is delayed; full opacity comes 0.7 + 0.3 = 1.0 s after
        // the initialization.
        canvasGroup->Alpha = 0.0f;
        Engine::Tweens::Fade(*canvasGroup, 1.0f, FADE_IN_DURATION).SetDelay(FADE_IN_DELAY);
      })
      .AddTo(Object());
  GameStateHandler::OnClearEvent()
      .Subscribe([this](std::int32_t) { canvasGroup->Alpha = 0.0f; })
      .AddTo(Object());
  GameStateHandler::OnRetryEvent()
      .Subscribe([this](Engine::Unit) { canvasGroup->Alpha = 0.0f; })
      .AddTo(Object());
  OwnerManager::LeftCloneNum()
      .Subscribe([this](std::int32_t num) { ShowLimit(num); })
      .AddTo(Object());
  SkinManager::CurrentSkinData()
      .Subscribe([this](const SkinData* skinData) { SetSkinAll(skinData); })
      .AddTo(Object());
  ShowLimit(OwnerManager::LeftCloneNum().Value());
  SetSkinAll(SkinManager::CurrentSkinData().Value());
}

void CloneLimitViewer::ShowLimit(std::int32_t num) {
  // Starting from all icons off makes the result depend on `num` alone: with 3 showing and `num`
  // 2, the first two come back on and the third stays off. Zero or less leaves the row empty.
  ReleaseAll();
  for (std::int32_t i = 0; i < num; ++i) GetOrCreateItem().SetSprite(CurrentCloneThumbnail());
}

void CloneLimitViewer::SetSkinAll(const SkinData* skinData) {
  // Switched-off icons are repainted too; a null skin passes a null sprite.
  for (const auto& item : cloneLimitItems) item->SetSprite(CloneThumbnailOf(skinData));
}

void CloneLimitViewer::ReleaseAll() {
  for (const auto& item : cloneLimitItems) item->Object().SetActive(false);
}

CloneLimitImageController& CloneLimitViewer::GetOrCreateItem() {
  for (const auto& item : cloneLimitItems) {
    // Tests the icon's own switch, so hiding a parent of the row does not make icons in use look
    // free.
    if (item->Object().ActiveSelf()) continue;
    item->Object().SetActive(true);
    return *item;
  }
  // Placed on the row's own origin: where it stands in the row is the row layout's business.
  Engine::SceneObject& created =
      Engine::Instantiate(cloneLimitItemTemplate, GetTransform().Position(), 0.0f, &GetTransform());
  auto* item = created.GetComponent<CloneLimitImageController>();
  item->SetSprite(CurrentCloneThumbnail());
  cloneLimitItems.emplace_back(item);
  created.SetActive(true);
  return *item;
}

const Engine::Sprite* CloneLimitViewer::CurrentCloneThumbnail() {
  return CloneThumbnailOf(SkinManager::CurrentSkinData().Value());
}

}  // namespace Game::UI
