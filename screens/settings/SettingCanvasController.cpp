#include "screens/settings/SettingCanvasController.h"

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/time/TimerQueue.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinManager.h"

namespace Settings {

namespace {

using Game::GameManager::GameStateHandler;
using Game::Player::Skin::SkinData;
using Game::Player::Skin::SkinManager;

constexpr float SKIN_SE_VOLUME = 1.0f;

}  // namespace

void SettingCanvasController::OnCreated() {
  settingsWindow->SetActive(false);
  isShow = false;
  // The skin changes on the press, so that holding the button already shows the new look.
  changeSkinButton->OnPointerDownStream()
      .Subscribe([this](Engine::Unit) { OnSkinButton(); })
      .AddTo(changeSkinButton->Object());
  GameStateHandler::OnSettingEvent()
      .Subscribe([this](Engine::Unit) {
        if (isInGame) ShowSettingsWindow();
      })
      .AddTo(Object());
  SkinManager::CurrentSkinData()
      .Subscribe([this](const SkinData* skin) {
        if (skin) skinImage->SetSprite(skin->Thumbnail);
      })
      .AddTo(Object());
}

void SettingCanvasController::Open() {
  if (!isShow) ShowSettingsWindow();
}

void SettingCanvasController::ShowSettingsWindow() {
  settingsWindow->SetActive(true);
  isShow = true;
  if (onShown) onShown(true);
}

void SettingCanvasController::HideSettingsWindow() {
  isShow = false;
  settingsWindow->SetActive(false);
  // What was chosen in the window survives a game killed right after.
  if (Common::Save::SaveManager* save = Common::Save::SaveManager::I()) save->Flush();
  if (onShown) onShown(false);
  if (!isInGame) return;
  // A retry or a stage key pressed in the meantime reloads the stage, and that reload enters
  // Play itself once the stage has its owner; entering it here would come too early.
  Engine::After(
      RESUME_DELAY,
      [] {
        if (GameStateHandler::Current() == GameStateHandler::GameState::Settings)
          GameStateHandler::OnPlay();
      },
      &Object());
}

void SettingCanvasController::OnStageSelectButton() {
  if (!isShow) return;
  isShow = false;
  Common::Transition::TransitionManager* transition = Common::Transition::TransitionManager::I();
  transition->PreLoad(Game::GameManager::CustomStage::Leave(Common::Transition::SceneName::Select),
                      false);
  transition->AllowTransition();
}

void SettingCanvasController::OnSkinButton() {
  if (!isShow) return;
  skinManager->NextReleasedSkin();
  Common::Audio::AudioManager::I()->SEPlay("buttonDown", SKIN_SE_VOLUME);
}

}  // namespace Settings
