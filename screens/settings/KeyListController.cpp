#include "screens/settings/KeyListController.h"

#include "common/MenuFocus.h"
#include "common/input/KeyLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Runtime.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace Settings {

namespace {

using Common::Input::KeyLayout;

std::string ActionName(const std::string& action) {
  return Engine::Localization::Text("action." + action);
}

}  // namespace

void KeyListController::OnEnabled() {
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
  Say("keys.waiting", {{"action", ActionName(action)}});
}

void KeyListController::Update(float) {
  if (waiting.empty()) return;
  const Engine::InputState& input = Engine::Runtime::Current().Input();
  for (int k = static_cast<int>(Engine::Key::Unknown) + 1; k < static_cast<int>(Engine::Key::Count);
       ++k) {
    const auto key = static_cast<Engine::Key>(k);
    // Escape and Backspace press the list's close button, which stops the waiting.
    if (!input.GetKeyDown(key) || key == Engine::Key::Escape || key == Engine::Key::Backspace)
      continue;
    const std::string action = waiting;
    StopWaiting();
    const KeyLayout::BindResult result = KeyLayout::Bind(action, key);
    if (result.Bound)
      Say("keys.bound", {{"action", ActionName(action)}, {"key", Engine::KeyNames::Label(key)}});
    else
      Say("keys.taken",
          {{"key", Engine::KeyNames::Label(key)}, {"action", ActionName(result.TakenBy)}});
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
  if (!waiting.empty()) {
    StopWaiting();
    Say("keys.hint");
    return;
  }
  Object().SetActive(false);
}

void KeyListController::StopWaiting() {
  if (waiting.empty()) return;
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
      if (!text.empty()) text += " ";
      text += Engine::KeyNames::Label(key);
    }
    row.keys->SetText(text);
  }
}

void KeyListController::Say(std::string key,
                            std::vector<std::pair<std::string, std::string>> args) {
  if (!message) return;
  Engine::MessageArgs filled;
  for (auto& [name, value] : args) filled.push_back({name, value});
  Engine::LocalizedText::Of(*message).Set(std::move(key), std::move(filled));
}

}  // namespace Settings
