#include "game/ui/InputHintStrip.h"

#include "common/input/KeyLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Runtime.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiText.h"

namespace Game::UI {

namespace {

// Each entry: the actions whose first keys are shown together, and the name that follows them.
struct HintEntry {
  const char* actions[2];
  const char* name;
};

constexpr HintEntry KEYBOARD_ENTRIES[] = {
    {{"left", "right"}, "hint.move"},     {{"clone", nullptr}, "hint.clone"},
    {{"switch", nullptr}, "hint.switch"}, {{"undo", nullptr}, "hint.undo"},
    {{"hint", nullptr}, "hint.hint"},     {{"retry", nullptr}, "hint.retry"},
    {{"settings", nullptr}, "hint.menu"},
};

// Two spaces between entries, one between keys and name: the line reads in groups.
constexpr const char* ENTRY_GAP = "  ";

}  // namespace

std::string InputHintStrip::KeyboardHints() {
  std::string line;
  for (const HintEntry& entry : KEYBOARD_ENTRIES) {
    std::string keys;
    for (const char* action : entry.actions) {
      if (!action) continue;
      const auto bound = Common::Input::KeyLayout::KeysOf(action);
      if (!bound.empty()) keys += Engine::KeyNames::Label(bound.front());
    }
    if (keys.empty()) continue;
    if (!line.empty()) line += ENTRY_GAP;
    line += keys + " " + Engine::Localization::Text(entry.name);
  }
  return line;
}

std::string InputHintStrip::GamepadHints() {
  return Engine::Localization::Text("hint.gamepad");
}

void InputHintStrip::Update(float) {
  if (!text) return;
  const Engine::InputDevice device = Engine::Runtime::Current().Input().LastDevice();
  const bool touch = device == Engine::InputDevice::Touch;
  text->Object().SetActive(!touch);
  if (touch) return;
  std::string hints = device == Engine::InputDevice::Gamepad ? GamepadHints() : KeyboardHints();
  if (text->GetText() != hints) text->SetText(std::move(hints));
}

}  // namespace Game::UI
