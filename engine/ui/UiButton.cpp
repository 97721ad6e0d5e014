/*
 * Counts presses held on the button, publishes the pointer streams and tints the target graphic
 * from the resulting state. Down and click are gated by IsInteractable, while up is always
 * published.
 */
#include "engine/ui/UiButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

bool UiButton::IsInteractable() const {
  return Interactable && IsActiveAndEnabled() && GroupFader::IsInteractable(Object());
}

void UiButton::OnCreated() {
  if (!TargetGraphic.alive()) TargetGraphic = Object().GetComponent<UiGraphic>();
  ApplyLook();
}

void UiButton::OnEnabled() {
  pressCount = 0;
  ApplyLook();
}

void UiButton::OnDisabled() {
  // A press whose up will never come (the object went away) must not leave the look pressed.
  pressCount = 0;
}

void UiButton::Update(float) {
  // Interactable, the colours and the faders above can change without notifying the button, so the
  // tint is derived afresh on each update.
  ApplyLook();
}

void UiButton::OnPointerDown(const PointerData&) {
  if (!IsInteractable()) return;
  // A count rather than a flag, so that releasing one of two pointers leaves the button pressed.
  ++pressCount;
  ApplyLook();
  down.Publish(Unit{});
}

void UiButton::OnPointerUp(const PointerData&) {
  // An up may arrive for a press that was refused or cleared by disabling; the check keeps the
  // count from going negative.
  if (pressCount > 0) --pressCount;
  ApplyLook();
  up.Publish(Unit{});
}

void UiButton::OnPointerClick(const PointerData&) {
  if (!IsInteractable()) return;
  click.Publish(Unit{});
}

void UiButton::ApplyLook() {
  if (Look != Transition::ColorTint || !TargetGraphic.alive()) return;
  if (!IsInteractable())
    TargetGraphic->SetTint(DisabledColor);
  else if (pressCount > 0)
    TargetGraphic->SetTint(PressedColor);
  else
    TargetGraphic->SetTint(NormalColor);
}

}  // namespace Engine
