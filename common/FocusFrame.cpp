#include "common/FocusFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/UiPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace Common {

namespace {

using Engine::SceneObject;

// The art's ink and butter yellow: the frame reads as one more piece of the pixel art.
constexpr Engine::Color FRAME_INK = UiPalette::INK;
constexpr Engine::Color FRAME_YELLOW = UiPalette::BUTTER;
// The top of the frame's breath: the art's orange, so the frame glows warmer over the pale sky.
constexpr Engine::Color FRAME_WARM{0.937f, 0.490f, 0.341f, 1.0f};

enum class Side { Top, Bottom, Left, Right };

// One edge of the frame: `inset` from the frame's edge, `thickness` thick, its ends cut back by
// `cut` so that the corners come out rounded by a pixel, as the buttons' are.
Engine::UiImage& Bar(SceneObject& parent, Side side, float inset, float thickness, float cut,
                     Engine::Color color) {
  SceneObject& bar = parent.CreateChild("Bar");
  auto& rect = bar.AddComponent<Engine::RectTransform>();
  const float shorten = -2.0f * (inset + cut);
  switch (side) {
    case Side::Top:
      rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      rect.SetPivot({0.5f, 1.0f});
      rect.SetAnchoredPosition({0.0f, -inset});
      rect.SetSizeDelta({shorten, thickness});
      break;
    case Side::Bottom:
      rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
      rect.SetPivot({0.5f, 0.0f});
      rect.SetAnchoredPosition({0.0f, inset});
      rect.SetSizeDelta({shorten, thickness});
      break;
    case Side::Left:
      rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
      rect.SetPivot({0.0f, 0.5f});
      rect.SetAnchoredPosition({inset, 0.0f});
      rect.SetSizeDelta({thickness, shorten});
      break;
    case Side::Right:
      rect.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
      rect.SetPivot({1.0f, 0.5f});
      rect.SetAnchoredPosition({-inset, 0.0f});
      rect.SetSizeDelta({thickness, shorten});
      break;
  }
  auto& image = bar.AddComponent<Engine::UiImage>();
  image.SetColor(color);
  image.RaycastTarget = false;
  return image;
}

}  // namespace

FocusFrame& FocusFrame::Create(SceneObject& parent, const std::string& name) {
  SceneObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({2.0f * OUTSET, 2.0f * OUTSET});
  auto& frame = object.AddComponent<FocusFrame>();
  for (Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
    Bar(object, side, 0.0f, 5.0f * PIXEL, PIXEL, FRAME_INK);
    frame.glow.push_back(&Bar(object, side, PIXEL, 3.0f * PIXEL, PIXEL, FRAME_YELLOW));
  }
  object.SetActive(false);
  return frame;
}

void FocusFrame::Frame(SceneObject& button) {
  if (framed.Get() != &button) pulseTime = 0.0f;
  framed = &button;
  Engine::Transform& transform = GetTransform();
  Engine::Transform& target = button.GetTransform();
  if (transform.Parent() != &target) transform.SetParent(&target, false);
  // Over the face, under the stickers after it (a cleared mark stays on top).
  transform.SetSiblingIndex(std::min(1, target.ChildCount() - 1));
  transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
  Object().SetActive(true);
}

void FocusFrame::Hide() {
  framed = nullptr;
  Object().SetActive(false);
}

SceneObject* FocusFrame::Framed() const {
  return Object().ActiveSelf() ? framed.Get() : nullptr;
}

void FocusFrame::SetBreathing(bool on) {
  breathing = on;
  if (!on) SetGlow(0.0f);
}

void FocusFrame::SetGlow(float amount) {
  const Engine::Color color = Engine::Lerp(FRAME_YELLOW, FRAME_WARM, amount);
  for (const auto& image : glow)
    if (image) image->SetColor(color);
}

void FocusFrame::Update(float deltaTime) {
  if (!breathing) return;
  pulseTime = std::fmod(pulseTime + deltaTime, PULSE_PERIOD);
  const float wave =
      0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * pulseTime / PULSE_PERIOD);
  SetGlow(wave);
}

}  // namespace Common
