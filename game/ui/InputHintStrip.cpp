#include "game/ui/InputHintStrip.h"

#include "common/input/KeyLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Runtime.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiText.h"
#include "game/stage/GameSession.h"

namespace Game::UI {

namespace {

constexpr const char* GAP = "   ";

// One hint: the actions whose keys are shown together, the gamepad's name for its buttons (they
// keep their layout; a catalogue key where the name is a word) and the catalogue key of the word
// that follows.
struct HintEntry {
  const char* actions[2];
  const char* pad;
  const char* word;
  bool padIsWord = false;
};

constexpr HintEntry MOVE{{"left", "right"}, "hint.dpad", "hint.move", true};
constexpr HintEntry CLONE{{"clone", nullptr}, "A", "hint.clone"};
constexpr HintEntry SWITCH{{"switch", nullptr}, "X", "hint.switch"};
constexpr HintEntry SECOND_LINE[] = {{{"undo", nullptr}, "LB", "hint.undo"},
                                     {{"hint", nullptr}, "RB", "hint.hint"},
                                     {{"retry", nullptr}, "Y", "hint.retry"},
                                     {{"settings", nullptr}, "START", "hint.menu"}};

// "Z UNDO": the first key of each action, or the gamepad's buttons, and the word.
std::string Entry(const HintEntry& entry, bool isGamepad) {
  std::string keys;
  if (isGamepad) {
    keys = entry.padIsWord ? Engine::Localization::Text(entry.pad) : entry.pad;
  } else {
    for (const char* action : entry.actions) {
      if (!action) continue;
      const auto bound = Common::Input::KeyLayout::KeysOf(action);
      if (!bound.empty()) keys += Engine::KeyNames::Label(bound.front());
    }
  }
  return keys + " " + Engine::Localization::Text(entry.word);
}

}  // namespace

std::string InputHintStrip::Hints(bool isGamepad, bool hasClone, bool hasSwitch) {
  std::string hints = Entry(MOVE, isGamepad);
  if (hasClone) hints += GAP + Entry(CLONE, isGamepad);
  if (hasSwitch) hints += GAP + Entry(SWITCH, isGamepad);
  hints += "\n";
  bool first = true;
  for (const HintEntry& entry : SECOND_LINE) {
    if (!first) hints += GAP;
    hints += Entry(entry, isGamepad);
    first = false;
  }
  return hints;
}

void InputHintStrip::Update(float) {
  if (!text) return;
  const Engine::InputDevice device = Engine::Runtime::Current().Input().LastDevice();
  const bool touch = device == Engine::InputDevice::Touch;
  text->Object().SetActive(!touch);
  if (touch) return;
  const Stage::GameSession* stage = Stage::GameSession::Current();
  const bool hasClone =
      !stage || !stage->CurrentStageData || stage->CurrentStageData->CloneLimit > 0;
  const bool hasSwitch = stage && stage->CurrentStageData &&
                         stage->CurrentStageData->HasSwitchButton(stage->CurrentStageId);
  const std::string hints = Hints(device == Engine::InputDevice::Gamepad, hasClone, hasSwitch);
  if (text->GetText() != hints) text->SetText(hints);
}

}  // namespace Game::UI
