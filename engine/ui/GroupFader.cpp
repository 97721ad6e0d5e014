/*
 * Each query starts at the object itself, climbs to the top of the hierarchy and combines the
 * enabled faders it meets; a disabled fader counts as absent.
 */
#include "engine/ui/GroupFader.h"

#include "engine/core/SceneObject.h"

namespace Engine {

float GroupFader::EffectiveAlpha(const SceneObject& object) {
  // Stays 1 when no enabled fader is met; 0.5 on a parent and 0.5 on the object give 0.25.
  float alpha = 1.0f;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (auto* fader : t->Object().GetComponents<GroupFader>())
      if (fader->Enabled()) alpha *= fader->Alpha;
  return alpha;
}

bool GroupFader::IsInteractable(const SceneObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (auto* fader : t->Object().GetComponents<GroupFader>())
      if (fader->Enabled() && !fader->Interactable) return false;
  return true;
}

bool GroupFader::BlocksRaycastsAt(const SceneObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (auto* fader : t->Object().GetComponents<GroupFader>())
      if (fader->Enabled() && !fader->BlocksRaycasts) return false;
  return true;
}

}  // namespace Engine
