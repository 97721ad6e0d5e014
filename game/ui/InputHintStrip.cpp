#include "game/ui/InputHintStrip.h"

#include <algorithm>
#include <string_view>

#include "common/input/KeyLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Runtime.h"
#include "engine/text/Font.h"
#include "engine/text/Localization.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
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

std::string InputHintStrip::Arrange(const std::string& hints, float width, float emSize) {
  Engine::Font* font = Engine::Font::Default();
  if (!font || width <= 0.0f) return hints;
  std::string arranged;
  std::string line;
  std::size_t start = 0;
  while (start <= hints.size()) {
    const std::size_t end = std::min(hints.find(ENTRY_GAP, start), hints.size());
    const std::string entry = hints.substr(start, end - start);
    const std::string longer = line.empty() ? entry : line + ENTRY_GAP + entry;
    if (!line.empty() && Engine::TextLayout::MeasureWidth(*font, longer, emSize) > width) {
      arranged += line + "\n";
      line = entry;
    } else {
      line = longer;
    }
    start = end + std::string_view(ENTRY_GAP).size();
  }
  return arranged + line;
}

void InputHintStrip::Update(float) {
  if (!text) return;
  const Engine::InputDevice device = Engine::Runtime::Current().Input().LastDevice();
  const bool touch = device == Engine::InputDevice::Touch;
  text->Object().SetActive(!touch);
  if (touch) return;
  const Engine::RectTransform* rect = text->Rect();
  std::string hints =
      Arrange(device == Engine::InputDevice::Gamepad ? GamepadHints() : KeyboardHints(),
              rect ? rect->Rect().width : 0.0f, text->GetFontSize());
  if (text->GetText() != hints) text->SetText(std::move(hints));
}

}  // namespace Game::UI
