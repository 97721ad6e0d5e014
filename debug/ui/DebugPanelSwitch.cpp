/*
 * Polls the toggle key in its update and flips the panel's own active flag; without a panel
 * nothing happens.
 */
#include "debug/ui/DebugPanelSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"

namespace Debugs::UI {

void DebugPanelSwitch::Update(float) {
  if (Engine::Runtime::Current().Input().GetKeyDown(toggleKey)) Toggle();
}

void DebugPanelSwitch::Toggle() {
  if (panel) panel->SetActive(!panel->ActiveSelf());
}

}  // namespace Debugs::UI
