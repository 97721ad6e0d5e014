#include "game/ui/InputHintStrip.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/UiText.h"
#include "game/stage/GameSession.h"

namespace Game::UI {

namespace {

constexpr const char* GAP = "   ";

}  // namespace

std::string InputHintStrip::Hints(bool isGamepad, bool hasClone, bool hasSwitch) {
  std::string hints = isGamepad ? "D-PAD MOVE" : "\u2190\u2192 MOVE";
  if (hasClone) hints += std::string(GAP) + (isGamepad ? "A CLONE" : "\u2191 CLONE");
  if (hasSwitch) hints += std::string(GAP) + (isGamepad ? "X SWITCH" : "\u2193 SWITCH");
  hints += isGamepad ? "\nLB UNDO   RB HINT   Y RETRY   START MENU"
                     : "\nZ UNDO   H HINT   R RETRY   ESC MENU";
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
