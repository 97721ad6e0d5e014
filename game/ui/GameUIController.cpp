#include "game/ui/GameUIController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/audio/AudioManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputBindings.h"
#include "engine/text/Localization.h"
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
#include "game/search/UndoCountJob.h"
#include "game/stage/GameSession.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageViews.h"
#include "game/ui/HintGhost.h"

namespace Game::UI {

namespace {

using Common::Audio::AudioManager;
using GameManager::GameStateHandler;

// "MOVES n / PAR p", without the par where the stage has none.
const char* MovesKey(std::int32_t par) {
  return par >= 0 ? "hud.moves_par" : "hud.moves";
}

Engine::MessageArgs MovesArgs(std::int32_t moves, std::int32_t par) {
  return {{"n", std::to_string(moves)}, {"par", std::to_string(par)}};
}

// How many undos lead back to a board that can still be cleared; none: only a retry does.
const char* DeadEndKey(int undos) {
  return undos <= 0 ? "hud.dead_end_retry" : "hud.dead_end_undo";
}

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
/// The hint at a dead end: a bigger, quicker pulse of undo for HINT_PULSE_SECONDS.
constexpr float HINT_UNDO_SCALE = 1.45f;
constexpr float HINT_UNDO_HALF = 0.125f;
constexpr int HINT_UNDO_LOOPS = 12;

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
  // The par comes with the stage when it is known, else once the stage manager's search tells it.
  stage.Par->Subscribe([this](std::int32_t) { ShowMoves(Stage::StageViews::I().Moves->Value()); })
      .AddTo(Object());
  stage.CanUndo->Subscribe([this](bool canUndo) { ShowCanUndo(canUndo); }).AddTo(Object());
  stage.IsDeadEnd->Subscribe([this](bool isDeadEnd) { ShowDeadEnd(isDeadEnd); }).AddTo(Object());
}

std::string GameUIController::MovesCaption(std::int32_t moves, std::int32_t par) {
  return Engine::Localization::Text(MovesKey(par), MovesArgs(moves, par));
}

void GameUIController::ShowMoves(std::int32_t moves) {
  const std::int32_t par = Stage::StageViews::I().Par->Value();
  if (moveText) Engine::LocalizedText::Of(*moveText).Set(MovesKey(par), MovesArgs(moves, par));
}

void GameUIController::ShowCanUndo(bool canUndo) {
  if (!undoButton) return;
  if (auto* button = undoButton->Object().GetComponent<Common::ButtonController>())
    button->enabled = canUndo;
  if (auto* fader = undoButton->Object().GetComponent<Engine::GroupFader>())
    fader->Alpha = canUndo ? UNDO_ENABLED_ALPHA : UNDO_DISABLED_ALPHA;
}

std::string GameUIController::DeadEndCaption(int undos) {
  return Engine::Localization::Text(DeadEndKey(undos), {{"count", std::to_string(undos)}});
}

void GameUIController::ShowPrompt(bool shown) {
  if (deadEndObject) deadEndObject->SetActive(shown);
  // The prompt takes the caption line, the one band of the screen the stage never reaches.
  if (stageNoText) stageNoText->Object().SetActive(!shown);
  if (moveText) moveText->Object().SetActive(!shown);
}

void GameUIController::ShowTooLarge() {
  if (!deadEndObject || deadEndObject->ActiveSelf()) return;
  if (deadEndText) Engine::LocalizedText::Of(*deadEndText).Set("hud.too_large");
  ShowPrompt(true);
  tooLargeNotice = Engine::Sequence::Create();
  tooLargeNotice.AppendInterval(HINT_PULSE_SECONDS)
      .AppendCallback([this] {
        if (!Stage::StageViews::I().IsDeadEnd->Value()) ShowPrompt(false);
      })
      .BindTo(Object());
}

void GameUIController::ShowDeadEnd(bool isDeadEnd) {
  tooLargeNotice.Kill();
  ShowPrompt(isDeadEnd);
  if (isDeadEnd)
    CountUndos();
  else
    undoCount.Cancel();
  hintUndoPulse.Kill();
  hintUndoPulse = {};
  if (undoButton) StopPulse(undoPulse, *undoButton);
  if (retryButton) StopPulse(retryPulse, *retryButton);
  if (!isDeadEnd) return;
  if (undoButton) undoPulse = Pulse(*undoButton);
  if (retryButton) retryPulse = Pulse(*retryButton);
}

void GameUIController::CountUndos() {
  if (!deadEndText) return;
  const Stage::GameSession* session = Stage::GameSession::Current();
  const std::vector<Rules::Board> none;
  const std::vector<Rules::Board>& history = session ? session->History : none;
  // The count of this very board and history (shown again after the hint's pulse) is known.
  std::string asked = (session && session->Board ? session->Board->Key() : std::string()) + ' ' +
                      std::to_string(history.size());
  if (asked == countedBoard && countedUndos) {
    ShowUndoCount(*countedUndos);
    return;
  }
  countedBoard = std::move(asked);
  countedUndos.reset();
  // Until the count is known the prompt says no number.
  ShowUndoCount(-1);
  undoCount.Start(std::make_unique<Search::UndoCountJob>(history, [this](int undos) {
    countedUndos = undos;
    if (Stage::StageViews::I().IsDeadEnd->Value()) ShowUndoCount(undos);
  }));
}

void GameUIController::ShowUndoCount(int undos) {
  // A count no search could show is not given.
  Engine::LocalizedText::Of(*deadEndText)
      .Set(undos < 0 ? "hud.dead_end" : DeadEndKey(undos), {{"count", std::to_string(undos)}});
}

void GameUIController::OnStageLoad(int stageId) {
  hintSearch.Cancel();
  undoCount.Cancel();
  countedUndos.reset();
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

void GameUIController::Update(float deltaTime) {
  const auto* button =
      undoButton ? undoButton->Object().GetComponent<Common::ButtonController>() : nullptr;
  const bool held = undoButton && undoButton->Object().ActiveInHierarchy() &&
                    ((button && button->IsHeld()) || Engine::InputBindings::IsHeld("undo"));
  if (!held) {
    undoHeld = 0.0f;
    return;
  }
  // The press itself undid once; holding on repeats it, as a held key repeats a letter.
  undoHeld += deltaTime;
  if (undoHeld < UNDO_REPEAT_DELAY) {
    nextUndoRepeat = UNDO_REPEAT_DELAY;
    return;
  }
  while (undoHeld >= nextUndoRepeat) {
    nextUndoRepeat += UNDO_REPEAT_INTERVAL;
    OnUndoButton();
  }
}

void GameUIController::OnUndoButton() {
  if (inputListener) inputListener->PressUndo();
}

void GameUIController::OnHintButton() {
  if (GameStateHandler::Current() != GameStateHandler::GameState::Play) return;
  if (Player::Owner::OwnerManager::IsProcessing) return;
  const Rules::Board* board = Stage::StageManager::Board();
  if (!board) return;
  if (Stage::StageViews::I().IsDeadEnd->Value()) {
    // Stuck: the way on is back. The undo button pulses the more, the prompt says how far.
    if (!undoButton) return;
    if (Engine::Transform* face = Face(*undoButton)) {
      undoPulse.Kill();
      hintUndoPulse.Kill();
      hintUndoPulse = Engine::Tweens::Scale(*face, HINT_UNDO_SCALE, HINT_UNDO_HALF)
                          .SetEase(Engine::Ease::InOutSine)
                          .SetLoops(HINT_UNDO_LOOPS, Engine::LoopType::Yoyo)
                          .OnComplete([this] {
                            hintUndoPulse = {};
                            ShowDeadEnd(Stage::StageViews::I().IsDeadEnd->Value());
                          });
    }
    return;
  }
  hintBoardKey = board->Key();
  hintSearch.Start(*board, {},
                   [this](const Rules::BoardSearch::Result& result) { ShowHint(result); });
}

void GameUIController::ShowHint(const Rules::BoardSearch::Result& result) {
  const Rules::Board* board = Stage::StageManager::Board();
  if (GameStateHandler::Current() != GameStateHandler::GameState::Play || !board ||
      board->Key() != hintBoardKey)
    return;
  if (result.GaveUp) {
    ShowTooLarge();
    return;
  }
  if (!result.Solution || result.Solution->empty()) return;
  const Rules::Action next = result.Solution->front();
  int index = Input::InputListener::LEFT_BUTTON;
  switch (next) {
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
  if (hintGhost) hintGhost->Show(next, HINT_PULSE_SECONDS);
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

bool GameUIController::CanOpenSettings() {
  // Once a move has cleared the board the clear comes next, and nothing may stand over it.
  const Stage::GameSession* session = Stage::GameSession::Current();
  return GameStateHandler::Current() == GameStateHandler::GameState::Play &&
         !(session && session->Board && session->Board->IsCleared());
}

void GameUIController::OnSettingsButton() {
  if (!CanOpenSettings()) return;
  GameStateHandler::OnSettings();
}

void GameUIController::OnSelectButton() {
  Common::Transition::TransitionManager* transition = Common::Transition::TransitionManager::I();
  transition->PreLoad(GameManager::CustomStage::Leave(Common::Transition::SceneName::Select),
                      false);
  transition->AllowTransition();
}

}  // namespace Game::UI
