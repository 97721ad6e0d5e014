/*
 * Keeps a slider's value within its range and maps it to and from positions on its rectangle.
 * Pointer presses, drags and key steps all end in SetValue, which clamps, stores and then
 * re-anchors the fill and handle.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UiSlider::SetValue(float v) {
  // MinValue may be the larger one (a reversed slider), and std::clamp needs its bounds in order.
  const float lo = std::min(MinValue, MaxValue);
  const float hi = std::max(MinValue, MaxValue);
  value.SetValue(std::clamp(v, lo, hi));
  UpdateVisuals();
}

void UiSlider::StepBy(float delta) {
  if (!IsInteractable()) return;
  SetValue(value.Value() + delta);
  up.Publish(Unit{});
}

float UiSlider::NormalizedValue() const {
  if (MaxValue == MinValue) return 0.0f;
  return std::clamp((value.Value() - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

bool UiSlider::IsInteractable() const {
  return Interactable && IsActiveAndEnabled() && GroupFader::IsInteractable(Object());
}

void UiSlider::OnPointerDown(const PointerData& data) {
  if (!IsInteractable()) return;
  dragging = true;
  // A virtual press carries the target's centre as its position, which would throw the value to
  // the middle.
  if (!data.Virtual) SetFromPointer(data.Position);
}

void UiSlider::OnDrag(const PointerData& data) {
  if (dragging && IsInteractable()) SetFromPointer(data.Position);
}

void UiSlider::OnPointerUp(const PointerData& data) {
  if (dragging && !data.Virtual && IsInteractable()) SetFromPointer(data.Position);
  dragging = false;
  // Published even when the slider stopped being interactable during the press, so listeners can
  // finish what the down began.
  up.Publish(Unit{});
}

void UiSlider::SetFromPointer(Vector2 layoutPosition) {
  const RectTransform* rect = Object().GetComponent<RectTransform>();
  if (!rect) return;
  const UiRect r = rect->Rect();
  if (r.width <= 0) return;
  const float local = rect->LayoutToLocal(layoutPosition).x;
  // With `r.x` -100 and width 200, a local x of 50 gives 0.75, so a 0..10 range yields 7.5.
  const float t = std::clamp((local - r.x) / r.width, 0.0f, 1.0f);
  SetValue(MinValue + (MaxValue - MinValue) * t);
}

void UiSlider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (FillRect.alive()) {
    FillRect->SetAnchorMin({0.0f, FillRect->AnchorMin().y});
    FillRect->SetAnchorMax({t, FillRect->AnchorMax().y});
  }
  if (HandleRect.alive()) {
    HandleRect->SetAnchorMin({t, HandleRect->AnchorMin().y});
    HandleRect->SetAnchorMax({t, HandleRect->AnchorMax().y});
  }
}

}  // namespace Engine
