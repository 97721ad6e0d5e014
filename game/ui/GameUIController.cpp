#include "game/ui/GameUIController.h"

#include <optional>
#include <string>

#include "common/ButtonController.h"
#include "common/audio/AudioManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/BoardSearch.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageViews.h"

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
/// The dead-end pulse of the undo and retry icons: scale and half a beat.
constexpr float DEAD_END_PULSE_SCALE = 1.25f;
constexpr float DEAD_END_PULSE_HALF = 0.3f;

// The icon on a HUD button: its face, the first child.
Engine::Transform* Face(Engine::RectTransform& button) {
  Engine::Transform& transform = button.GetTransform();
  return transform.ChildCount() > 0 ? transform.Child(0) : nullptr;
}

Engine::TweenHandle Pulse(Engine::RectTransform& button) {
  Engine::Transform* face = Face(button);
  if (!face) return {};
  return Engine::Tweens::Scale(*face, DEAD_END_PULSE_SCALE, DEAD_END_PULSE_HALF)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(Engine::INFINITE_LOOPS, Engine::LoopType::Yoyo);
}

void StopPulse(Engine::TweenHandle& pulse, Engine::RectTransform& button) {
  pulse.Kill();
  pulse = {};
  if (Engine::Transform* face = Face(button)) face->SetLocalScale({1.0f, 1.0f, 1.0f});
}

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
  Stage::StageViews& stage = Stage::StageViews::I();
  stage.Moves->Subscribe([this](std::int32_t moves) { ShowMoves(moves); }).AddTo(Object());
  stage.IsDeadEnd->Subscribe([this](bool isDeadEnd) { ShowDeadEnd(isDeadEnd); }).AddTo(Object());
}

void GameUIController::ShowMoves(std::int32_t moves) {
  if (moveText)
    Engine::LocalizedText::Of(*moveText).Set("hud.moves", {{"n", std::to_string(moves)}});
  if (!undoButton) return;
  if (auto* button = undoButton->Object().GetComponent<Common::ButtonController>())
    button->enabled = moves > 0;
  if (auto* fader = undoButton->Object().GetComponent<Engine::GroupFader>())
    fader->Alpha = moves > 0 ? UNDO_ENABLED_ALPHA : UNDO_DISABLED_ALPHA;
}

void GameUIController::ShowDeadEnd(bool isDeadEnd) {
  if (deadEndObject) deadEndObject->SetActive(isDeadEnd);
  if (undoButton) StopPulse(undoPulse, *undoButton);
  if (retryButton) StopPulse(retryPulse, *retryButton);
  if (!isDeadEnd) return;
  if (undoButton) undoPulse = Pulse(*undoButton);
  if (retryButton) retryPulse = Pulse(*retryButton);
}

void GameUIController::OnStageLoad(int stageId) {
  const GameManager::CustomStage::Play* custom =
      GameManager::CustomStage::IsCustomId(stageId) ? GameManager::CustomStage::Current() : nullptr;
  // A stage of the player's own goes by its name; one not yet saved by what it is.
  Engine::LocalizedText& caption = Engine::LocalizedText::Of(*stageNoText);
  if (!custom)
    caption.Set("hud.stage", {{"n", std::to_string(stageId)}});
  else if (custom->Name.empty())
    caption.Set("hud.your_stage");
  else
    caption.SetPlain(custom->Name);
  Engine::Tweens::Fade(*retryTextGroup, 0.0f, 0.0f);
  retryScreen->SetActive(false);
  HideButtons();
}

void GameUIController::ShowButtons() {
  const Engine::Vector3 start{POP_START_SCALE, POP_START_SCALE, POP_START_SCALE};
  for (Engine::RectTransform* button :
       {retryButton.Get(), settingsButton.Get(), undoButton.Get(), hintButton.Get()}) {
    if (!button) continue;
    button->GetTransform().SetLocalScale(start);
    button->Object().SetActive(true);
    Engine::Tweens::Scale(button->GetTransform(), 1.0f, POP_DURATION);
  }
  inputListener->ShowButtons();
}

void GameUIController::HideButtons() {
  for (Engine::RectTransform* button :
       {retryButton.Get(), settingsButton.Get(), undoButton.Get(), hintButton.Get()})
    if (button) button->Object().SetActive(false);
  inputListener->HideButtons();
}

void GameUIController::OnUndoButton() {
  if (stageManager) stageManager->Undo();
}

void GameUIController::OnHintButton() {
  if (GameStateHandler::Current() != GameStateHandler::GameState::Play) return;
  if (Player::Owner::OwnerManager::IsProcessing) return;
  const Rules::Board* board = Stage::StageManager::Board();
  if (!board) return;
  const std::optional<Rules::Action> next = Rules::BoardSearch::NextAction(*board);
  if (!next) return;
  int index = Input::InputListener::LEFT_BUTTON;
  switch (*next) {
    case Rules::Action::Left:
      index = Input::InputListener::LEFT_BUTTON;
      break;
    case Rules::Action::Right:
      index = Input::InputListener::RIGHT_BUTTON;
      break;
    case Rules::Action::Clone:
      index = Input::InputListener::CLONE_BUTTON;
      break;
    case Rules::Action::Switch:
      index = Input::InputListener::SWITCH_BUTTON;
      break;
  }
  inputListener->PulseButton(index, HINT_PULSE_SECONDS);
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
  transition->PreLoad(GameManager::CustomStage::Leave(Common::Transition::SceneName::Select),
                      false);
  transition->AllowTransition();
}

}  // namespace Game::UI
