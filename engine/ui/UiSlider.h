#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class RectTransform;

/// A horizontal slider over its own rectangle, left = MinValue, right = MaxValue. A press sets the
/// value under the pointer and dragging follows it. The optional fill and handle rectangles are
/// re-anchored to the value (fill from the left edge to the value, handle centred on it).
class UiSlider : public Component, public PointerHandler {
 public:
  /// A slider over 0..1 at 0.
  UiSlider() { SetWantsUpdate(false); }

  /// The value at the left edge.
  float MinValue = 0.0f;
  /// The value at the right edge.
  float MaxValue = 1.0f;
  /// The slider's own switch (the groups above it count too).
  bool Interactable = true;
  /// Stretched from the left to the value (anchor max x follows it).
  Ref<RectTransform> FillRect;
  /// Anchored at the value (both anchors' x follow it).
  Ref<RectTransform> HandleRect;

  /// The present value.
  float Value() const { return value.Value(); }
  /// Clamps to [MinValue, MaxValue]; a change notifies the value stream.
  void SetValue(float v);
  /// A key or gamepad step: the value moves by `delta` (clamped) and the step ends as a press
  /// does, with a release on OnPointerUpStream. Nothing happens while not interactable.
  void StepBy(float delta);
  /// The value as 0..1 of the range.
  float NormalizedValue() const;

  /// The value stream: a new subscriber gets the present value at once, then every change.
  const Observable<float>& OnValueChanged() const { return value; }
  /// Every release of a press that began on the slider.
  const EventStream<Unit>& OnPointerUpStream() const { return up; }

  /// Interactable, active and enabled, and no group above forbids it.
  bool IsInteractable() const;

  void OnPointerDown(const PointerData& data) override;
  void OnPointerUp(const PointerData& data) override;
  void OnDrag(const PointerData& data) override;
  bool HandlesDrag() const override { return true; }

 protected:
  void OnCreated() override { UpdateVisuals(); }

 private:
  void SetFromPointer(Vector2 layoutPosition);
  void UpdateVisuals();

  Observable<float> value{0.0f};
  EventStream<Unit> up;
  bool dragging = false;
};

}  // namespace Engine
