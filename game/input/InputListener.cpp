#include "game/input/InputListener.h"

#include <algorithm>

#include "common/ButtonController.h"
#include "common/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GroupFader.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/StageRecord.h"

namespace Game::Input {

namespace {

using GameManager::GameStateHandler;

constexpr float POP_START_SCALE = 0.6f;
constexpr float POP_DURATION = 0.1f;
constexpr float PULSE_SCALE = 1.18f;
constexpr float PULSE_HALF = 0.125f;
// The game's refusal: a press the full queue turns away sounds like a clone that cannot be.
constexpr const char* REFUSED_SE = "cantClone";

}  // namespace

InputListener::Streams& InputListener::Events() {
  if (!events) events = std::make_unique<Streams>();
  return *events;
}

void InputListener::ResetForTests() {
  events = std::make_unique<Streams>();
  IsActive = true;
}

void InputListener::OnCreated() {
  IsActive = true;
  const Rules::Action requests[] = {Rules::Action::Left, Rules::Action::Right, Rules::Action::Clone,
                                    Rules::Action::Switch};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    const Rules::Action request = requests[i];
    buttons[i]->SetOnPointerDownAction([this, request] { Enqueue(request); });
    // A press the full queue refuses makes the refusal's sound instead of its own, so every
    // click the player hears is a step the game takes.
    buttons[i]->SetSoundGate([this] { return queue.size() < MAX_QUEUED; });
  }
  queue.clear();
  GameStateHandler::OnLoadEvent()
      .Subscribe([this](std::int32_t stageId) {
        // A press kept from the stage before a retry or a change of stage is not for this one.
        queue.clear();
        if (buttons[SWITCH_BUTTON]) buttons[SWITCH_BUTTON]->Object().SetActive(HasSwitch(stageId));
      })
      .AddTo(Object());
  // Presses made before a retry, the settings or the clear are not for what comes after.
  GameStateHandler::OnRetryEvent()
      .Subscribe([this](Engine::Unit) { queue.clear(); })
      .AddTo(Object());
  GameStateHandler::OnSettingEvent()
      .Subscribe([this](Engine::Unit) { queue.clear(); })
      .AddTo(Object());
  GameStateHandler::OnClearEvent()
      .Subscribe([this](std::int32_t) { queue.clear(); })
      .AddTo(Object());
}

bool InputListener::Enqueue(Press press) {
  if (queue.size() >= MAX_QUEUED) {
    if (auto* audio = Common::Audio::AudioManager::I()) audio->SEPlay(REFUSED_SE);
    return false;
  }
  queue.push_back(press);
  return true;
}

bool InputListener::PressUndo() {
  return Enqueue(std::nullopt);
}

std::string InputListener::Queued() const {
  std::string text;
  for (const Press& press : queue) text += press ? static_cast<char>(*press) : 'U';
  return text;
}

bool InputListener::HasSwitch(int stageId) const {
  const bool listed =
      stageHolder && stageId >= 1 && stageId <= static_cast<int>(stageHolder->StageDataList.size());
  return listed ? stageHolder->GetStageData(stageId).HasSwitchButton(stageId)
                : Rules::StageRecord::DefaultSwitchButton(stageId);
}

void InputListener::Update(float) {
  if (GameStateHandler::Current() != GameStateHandler::GameState::Play) return;
  if (!IsActive || queue.empty()) return;
  if (!queue.front()) {
    queue.pop_front();
    Events().undo.Publish(Engine::Unit{});
    return;
  }
  // A press made while a move plays out waits for it to end instead of being lost.
  if (Player::Owner::OwnerManager::IsProcessing) return;
  Dispatch();
}

void InputListener::Dispatch() {
  if (queue.empty() || !queue.front()) return;
  const Rules::Action request = *queue.front();
  queue.pop_front();
  // A kept press meets the pad as the finished move left it: a button that is now off (the
  // clone button once the last character has fallen out) takes it no more than it takes a tap.
  const Common::ButtonController* button = buttons[ButtonOf(request)].Get();
  if (button && !button->enabled) return;
  Events().action.Publish(request);
  switch (request) {
    case Rules::Action::Left:
      Events().move.Publish(Direction::Left);
      break;
    case Rules::Action::Right:
      Events().move.Publish(Direction::Right);
      break;
    case Rules::Action::Clone:
      Events().clone.Publish(Engine::Unit{});
      break;
    case Rules::Action::Switch:
      Events().switchOwner.Publish(Engine::Unit{});
      break;
  }
}

std::size_t InputListener::ButtonOf(Rules::Action action) {
  switch (action) {
    case Rules::Action::Left:
      return LEFT_BUTTON;
    case Rules::Action::Right:
      return RIGHT_BUTTON;
    case Rules::Action::Clone:
      return CLONE_BUTTON;
    case Rules::Action::Switch:
      return SWITCH_BUTTON;
  }
  return LEFT_BUTTON;
}

void InputListener::ShowButtons() {
  if (buttonParentObj) buttonParentObj->SetActive(true);
  for (const auto& button : buttons) {
    if (!button) continue;
    Engine::Transform& transform = button->GetTransform();
    // Set at once so the pop starts small even when the button was left at full size.
    transform.SetLocalScale({POP_START_SCALE, POP_START_SCALE, POP_START_SCALE});
    Engine::Tweens::Scale(transform, 1.0f, POP_DURATION);
  }
}

void InputListener::PulseButton(int index, float seconds) {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  const auto slot = static_cast<std::size_t>(index);
  Common::ButtonController* button = buttons[slot].Get();
  if (!button) return;
  for (Engine::TweenHandle& pulse : pulses) pulse.Complete();
  // A pop-in still running would fight the pulse over the scale: it ends at once.
  Engine::Tween::KillTweensOf(button->Object());
  button->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  // An even number of half beats ends the pulse at the size it started from.
  const int halves = std::max(2, 2 * static_cast<int>(seconds / (2.0f * PULSE_HALF) + 0.5f));
  pulses[slot] = Engine::Tweens::Scale(button->GetTransform(), PULSE_SCALE, PULSE_HALF)
                     .SetEase(Engine::Ease::InOutSine)
                     .SetLoops(halves, Engine::LoopType::Yoyo);
}

bool InputListener::IsPulsing(int index) const {
  if (index < 0 || index >= static_cast<int>(pulses.size())) return false;
  return pulses[static_cast<std::size_t>(index)].IsActive();
}

void InputListener::HideButtons() {
  if (buttonParentObj) buttonParentObj->SetActive(false);
}

void InputListener::SetMoveButtonEnabled(bool isEnabled) {
  SetButtonEnabled(buttons[LEFT_BUTTON].Get(), isEnabled);
  SetButtonEnabled(buttons[RIGHT_BUTTON].Get(), isEnabled);
}

void InputListener::SetCloneButtonEnabled(bool isEnabled) {
  SetButtonEnabled(buttons[CLONE_BUTTON].Get(), isEnabled);
}

void InputListener::SetSwitchButtonEnabled(bool isEnabled) {
  SetButtonEnabled(buttons[SWITCH_BUTTON].Get(), isEnabled);
}

// Does nothing for a null button; without a GroupFader the flag still changes but the look does
// not.
void InputListener::SetButtonEnabled(Common::ButtonController* button, bool isEnabled) {
  if (!button) return;
  button->enabled = isEnabled;
  if (auto* fader = button->Object().GetComponent<Engine::GroupFader>())
    fader->Alpha = isEnabled ? ENABLED_ALPHA : DISABLED_ALPHA;
}

}  // namespace Game::Input
