/*
 * Shows the keys of each action and binds a new one on request. A non-empty `waiting` is the whole
 * waiting state: Pick sets it and disables the other controls, Update looks for a key press while
 * it is set, and StopWaiting clears it and enables them again. KeyLayout holds the bindings and
 * decides whether a key is free, so the rows are redrawn from it after a change.
 */
#include "screens/settings/KeyListController.h"

#include "common/MenuFocus.h"
#include "common/input/KeyLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace Settings {

namespace {

using Common::Input::KeyLayout;

// The action's name as a message of its own, so that a message naming it follows the language.
Engine::MessageArg ActionName(const std::string& action) {
  return {"action", "action." + action, true};
}

}  // namespace

void KeyListController::OnEnabled() {
  // Drops a wait left over from when the list was last hidden, which would otherwise keep the
  // buttons disabled.
  StopWaiting();
  ShowKeys();
  Say("keys.hint");
}

void KeyListController::Pick(const std::string& action) {
  waiting = action;
  // The key the player presses next is for the list alone.
  if (focus) focus->SetEnabled(false);
  for (auto& button : others)
    if (button) button->SetEnabled(false);
  for (Row& row : rows)
    if (row.button)
      if (auto* button = row.button->GetComponent<Engine::UiButton>()) button->SetEnabled(false);
  Say("keys.waiting", {ActionName(action)});
}

void KeyListController::Update(float) {
  if (waiting.empty()) return;
  const Engine::InputState& input = Engine::Runtime::Current().Input();
  // Takes the first key in enum order that went down this frame and then returns, so two keys
  // pressed together bind at most one.
  for (int k = static_cast<int>(Engine::Key::Unknown) + 1; k < static_cast<int>(Engine::Key::Count);
       ++k) {
    const auto key = static_cast<Engine::Key>(k);
    // Escape and Backspace press the list's close button, which stops the waiting.
    if (!input.GetKeyDown(key) || key == Engine::Key::Escape || key == Engine::Key::Backspace)
      continue;
    // Copied because StopWaiting clears `waiting`, while the binding and the message still need
    // the action.
    const std::string action = waiting;
    StopWaiting();
    const KeyLayout::BindResult result = KeyLayout::Bind(action, key);
    const Engine::MessageArg keyName{"key", Engine::KeyNames::Label(key)};
    if (result.Bound)
      Say("keys.bound", {ActionName(action), keyName});
    else
      Say("keys.taken", {keyName, ActionName(result.TakenBy)});
    ShowKeys();
    return;
  }
}

void KeyListController::OnResetButton() {
  KeyLayout::Reset();
  ShowKeys();
  Say("keys.done");
}

void KeyListController::OnCloseButton() {
  // While waiting, the first press only cancels and leaves the bindings alone; the list stays
  // open.
  if (!waiting.empty()) {
    StopWaiting();
    Say("keys.hint");
    return;
  }
  Object().SetActive(false);
}

void KeyListController::StopWaiting() {
  // With nothing waiting, the buttons and the focus are left untouched, so callers need not check
  // first.
  if (waiting.empty()) return;
  // Kept before the clearing, to find the row to focus below.
  const std::string picked = waiting;
  waiting.clear();
  for (auto& button : others)
    if (button) button->SetEnabled(true);
  for (Row& row : rows)
    if (row.button)
      if (auto* button = row.button->GetComponent<Engine::UiButton>()) button->SetEnabled(true);
  if (!focus) return;
  focus->SetEnabled(true);
  // Back on the row just set, not at the top of the list.
  for (Row& row : rows)
    if (row.action == picked && row.button) focus->FocusOn(*row.button);
}

void KeyListController::ShowKeys() {
  for (Row& row : rows) {
    if (!row.keys) continue;
    std::string text;
    for (Engine::Key key : KeyLayout::KeysOf(row.action)) {
      // The space goes in only between labels; an action with no keys shows an empty text.
      if (!text.empty()) text += " ";
      text += Engine::KeyNames::Label(key);
    }
    row.keys->SetText(text);
  }
}

void KeyListController::Say(std::string key, Engine::MessageArgs args) {
  if (!message) return;
  Engine::LocalizedText::Of(*message).Set(std::move(key), std::move(args));
}

}  // namespace Settings
