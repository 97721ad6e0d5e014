#pragma once
#include "engine/core/Component.h"

namespace Engine {

class SceneObject;

/// Fades and gates a whole UI subtree: `Alpha` multiplies the colour alpha of every graphic under
/// it (nested faders multiply), `Interactable` false makes every button, slider and text input
/// under it ignore presses, and `BlocksRaycasts` false lets pointers pass through everything under
/// it (hidden groups set it so that they receive nothing).
class GroupFader : public Component {
 public:
  /// An opaque, interactable, hit-blocking group.
  GroupFader() { SetWantsUpdate(false); }

  /// 0..1.
  float Alpha = 1.0f;
  /// False makes every control under it ignore presses.
  bool Interactable = true;
  /// False lets pointers pass through everything under it.
  bool BlocksRaycasts = true;

  /// The product of the enabled faders' alphas on `object` and its ancestors.
  static float EffectiveAlpha(const SceneObject& object);
  /// False when an enabled fader on `object` or an ancestor is not interactable.
  static bool IsInteractable(const SceneObject& object);
  /// False when an enabled fader on `object` or an ancestor does not block raycasts.
  static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace Engine
