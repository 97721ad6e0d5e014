#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class UiGraphic;

/// A pressable element. Streams, all synchronous from the UI dispatch (frame phase 2):
///  - pointer-down: a press begins on the button while it is interactable;
///  - pointer-up: every release of a press that began on it, interactable or not (so a pressed
///    look can always be undone);
///  - click: a release over the same button, while it is interactable.
/// Bound keys, gamepad buttons and scripted presses reach it through the same path, so the
/// interactable flag gates them too.
class UiButton : public Component, public PointerHandler {
 public:
  /// How the target graphic reflects the button's state.
  enum class Transition { None, ColorTint };

  /// The button's own switch (the component's enabled flag and the groups above it count too).
  bool Interactable = true;
  /// How the target graphic shows the button's state.
  Transition Look = Transition::None;
  /// The graphic the tints apply to; the first graphic on the same object when not set.
  Ref<UiGraphic> TargetGraphic;
  /// The tint while the button is up.
  Color NormalColor = Color::White();
  /// The tint while a press is held.
  Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  /// The tint while the button is not interactable.
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Interactable, active and enabled, and no group above forbids it.
  bool IsInteractable() const;
  /// Whether a press that began on the button is still held.
  bool IsPressed() const { return pressCount > 0; }

  /// A press began on the button.
  const EventStream<Unit>& OnPointerDownStream() const { return down; }
  /// A press that began on the button ended.
  const EventStream<Unit>& OnPointerUpStream() const { return up; }
  /// The button was clicked.
  const EventStream<Unit>& OnClickStream() const { return click; }

  void OnPointerDown(const PointerData& data) override;
  void OnPointerUp(const PointerData& data) override;
  void OnPointerClick(const PointerData& data) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void ApplyLook();

  EventStream<Unit> down;
  EventStream<Unit> up;
  EventStream<Unit> click;
  int pressCount = 0;
};

}  // namespace Engine
