#include "game/ui/GameUIController.h"

#include <string>

#include "common/audio/AudioManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/GameStateHandler.h"
#include "game/input/InputListener.h"

namespace Game::UI {

namespace {

using Common::Audio::AudioManager;
using GameManager::GameStateHandler;

constexpr float POP_START_SCALE = 0.6f;
constexpr float POP_DURATION = 0.1f;
constexpr float RETRY_SE_VOLUME = 0.7f;
/// From the retry press to the music's return and the start of the caption's fade.
constexpr float RETRY_HOLD = 0.7f;
constexpr float RETRY_MUSIC_FADE_IN = 0.5f;
constexpr float RETRY_CAPTION_FADE = 0.4f;

}  // namespace

void GameUIController::OnCreated() {
  HideButtons();
  retryScreen->SetActive(false);
  GameStateHandler::OnLoadEvent()
      .Subscribe([this](std::int32_t stageId) { OnStageLoad(stageId); })
      .AddTo(Object());
  GameStateHandler::OnPlayEvent()
      .Subscribe([this](Engine::Unit) { ShowButtons(); })
      .AddTo(Object());
  GameStateHandler::OnClearEvent()
      .Subscribe([this](std::int32_t) { HideButtons(); })
      .AddTo(Object());
  GameStateHandler::OnSettingEvent()
      .Subscribe([this](Engine::Unit) { HideButtons(); })
      .AddTo(Object());
  Input::InputListener::OnRetryEvent()
      .Subscribe([this](Engine::Unit) { OnRetryButton(); })
      .AddTo(Object());
  Input::InputListener::OnSettingsEvent()
      .Subscribe([this](Engine::Unit) { OnSettingsButton(); })
      .AddTo(Object());
}

void GameUIController::OnStageLoad(int stageId) {
  stageNoText->SetText("STAGE " + std::to_string(stageId));
  Engine::Tweens::Fade(*retryTextGroup, 0.0f, 0.0f);
  retryScreen->SetActive(false);
  HideButtons();
}

void GameUIController::ShowButtons() {
  const Engine::Vector3 start{POP_START_SCALE, POP_START_SCALE, POP_START_SCALE};
  retryButton->GetTransform().SetLocalScale(start);
  settingsButton->GetTransform().SetLocalScale(start);
  retryButton->Object().SetActive(true);
  settingsButton->Object().SetActive(true);
  Engine::Tweens::Scale(retryButton->GetTransform(), 1.0f, POP_DURATION);
  Engine::Tweens::Scale(settingsButton->GetTransform(), 1.0f, POP_DURATION);
  inputListener->ShowButtons();
}

void GameUIController::HideButtons() {
  retryButton->Object().SetActive(false);
  settingsButton->Object().SetActive(false);
  inputListener->HideButtons();
}

void GameUIController::OnRetryButton() {
  if (GameStateHandler::Current() != GameStateHandler::GameState::Play) return;
  // An effect still running from an earlier retry ends first, so its last step (hiding the
  // overlay) cannot land in the middle of this one.
  retrySequence.Complete();
  HideButtons();
  GameStateHandler::OnRetry();
  retryScreen->SetActive(true);
  AudioManager* audio = AudioManager::I();
  audio->SEPlay("retry", RETRY_SE_VOLUME);
  audio->BGMPause();
  retryTextGroup->Alpha = 1.0f;

  retrySequence = Engine::Sequence::Create();
  retrySequence.AppendInterval(RETRY_HOLD)
      .AppendCallback([] {
        AudioManager* music = AudioManager::I();
        music->BGMFadeOut(0.0f);
        music->BGMUnPause();
        music->BGMFadeIn(RETRY_MUSIC_FADE_IN);
      })
      .Append(Engine::Tweens::Fade(*retryTextGroup, 0.0f, RETRY_CAPTION_FADE))
      .OnComplete([this] { retryScreen->SetActive(false); })
      .BindTo(Object());
}

void GameUIController::OnSettingsButton() {
  GameStateHandler::OnSettings();
}

void GameUIController::OnSelectButton() {
  Common::Transition::TransitionManager* transition = Common::Transition::TransitionManager::I();
  transition->PreLoad(Common::Transition::SceneName::Select, false);
  transition->AllowTransition();
}

}  // namespace Game::UI
