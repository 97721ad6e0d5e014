/*
 * Switches a component on and off and marks its shared life token dead on destruction.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace Engine {

Component::~Component() {
  token->alive = false;
}

Transform& Component::GetTransform() const {
  return owner->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
  return enabled && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Before creation, on an inactive object or once destruction is pending, only the flag changes;
  // no notice goes out.
  if (!created || !owner->ActiveInHierarchy() || owner->IsDestroyPending()) return;
  if (enabled && !notifiedEnabled) {
    notifiedEnabled = true;
    OnEnabled();
  } else if (!enabled && notifiedEnabled) {
    notifiedEnabled = false;
    OnDisabled();
  }
}

}  // namespace Engine
