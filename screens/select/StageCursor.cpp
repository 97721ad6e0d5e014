#include "screens/select/StageCursor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/save/SaveManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiImage.h"
#include "screens/select/GridLayouter.h"
#include "screens/select/StageButtonController.h"
#include "screens/select/StageButtonManager.h"

namespace Select {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

// The art's ink and butter yellow: the frame reads as one more piece of the pixel art.
constexpr Engine::Color FRAME_INK{0.102f, 0.110f, 0.173f, 1.0f};
constexpr Engine::Color FRAME_YELLOW{1.0f, 0.804f, 0.459f, 1.0f};
// The top of the frame's breath: the art's orange, so the frame glows warmer over the pale sky.
constexpr Engine::Color FRAME_WARM{0.937f, 0.490f, 0.341f, 1.0f};
// Room kept between a scrolled-to button and the view's edge.
constexpr float SCROLL_MARGIN = 30.0f;
// Frames a press takes to reach its button's click (down, then up and click); a second Enter in
// between would press the same button twice.
constexpr int PRESS_FRAMES = 3;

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

// An ink ring with a butter-yellow ring inside it, standing FRAME_OUTSET out of its parent.
SceneObject& BuildFrame(SceneObject& parent, std::vector<Engine::Ref<Engine::UiImage>>& glow) {
  SceneObject& frame = parent.CreateChild("StageCursorFrame");
  auto& rect = frame.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({2.0f * StageCursor::FRAME_OUTSET, 2.0f * StageCursor::FRAME_OUTSET});
  const float px = StageCursor::FRAME_PIXEL;
  for (Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
    Bar(frame, side, 0.0f, 5.0f * px, px, FRAME_INK);
    glow.push_back(&Bar(frame, side, px, 3.0f * px, px, FRAME_YELLOW));
  }
  frame.SetActive(false);
  return frame;
}

}  // namespace

StageCursor& StageCursor::Create(SceneObject& parent, StageButtonManager& manager,
                                 UI::GridLayouter& grid, Engine::ScrollArea* view) {
  SceneObject& object = parent.CreateChild("StageCursor");
  object.AddComponent<Engine::RectTransform>();
  auto& cursor = object.AddComponent<StageCursor>();
  cursor.manager = &manager;
  cursor.grid = &grid;
  cursor.view = view;
  cursor.frame = &BuildFrame(object, cursor.glow);
  return cursor;
}

void StageCursor::OnStarted() {
  HighlightSaved();
}

void StageCursor::HighlightSaved() {
  const std::int32_t saved =
      Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 1);
  if (Count() > 0) Highlight(saved >= 1 && saved <= Count() ? saved : 1);
}

std::int32_t StageCursor::Count() const {
  return manager ? static_cast<std::int32_t>(manager->StageButtons().size()) : 0;
}

std::int32_t StageCursor::Columns() const {
  return grid ? std::max<std::int32_t>(1, grid->CellCol()) : 1;
}

StageButtonController* StageCursor::Button(std::int32_t id) const {
  if (id < 1 || id > Count()) return nullptr;
  return manager->StageButtons()[static_cast<std::size_t>(id - 1)].Get();
}

bool StageCursor::HasChosen() const {
  if (!manager) return false;
  for (const auto& button : manager->StageButtons())
    if (button && !button->IsEnabled()) return true;
  return false;
}

void StageCursor::Move(std::int32_t dx, std::int32_t dy) {
  if (stageId == 0 || HasChosen()) return;
  const std::int32_t count = Count();
  const std::int32_t columns = Columns();
  std::int32_t target = std::clamp(stageId + dx, 1, count);
  if (dy != 0) {
    const std::int32_t row = (target - 1) / columns + dy;
    const std::int32_t lastRow = (count - 1) / columns;
    // A step down into a partly filled last row lands on its last stage rather than nowhere.
    if (row >= 0 && row <= lastRow) target = std::min(target + dy * columns, count);
  }
  Highlight(target);
}

bool StageCursor::Choose() {
  if (stageId == 0 || pressFrames > 0 || HasChosen()) return false;
  if (!Engine::InputBindings::Press(StageButtonController::ActionName(stageId))) return false;
  pressFrames = PRESS_FRAMES;
  return true;
}

void StageCursor::Highlight(std::int32_t id) {
  StageButtonController* button = Button(id);
  if (!button || !frame) return;
  const bool moved = id != stageId;
  stageId = id;
  Engine::Transform& transform = frame->GetTransform();
  transform.SetParent(&button->GetTransform(), false);
  // Over the face, under the cleared mark: the mark stays a sticker on top.
  transform.SetSiblingIndex(std::min(1, button->GetTransform().ChildCount() - 1));
  transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
  frame->SetActive(true);
  if (moved) pulseTime = 0.0f;
  ScrollIntoView();
}

void StageCursor::SetGlow(float amount) {
  const Engine::Color color = Engine::Lerp(FRAME_YELLOW, FRAME_WARM, amount);
  for (const auto& image : glow)
    if (image) image->SetColor(color);
}

void StageCursor::ScrollIntoView() {
  StageButtonController* button = Button(stageId);
  auto* viewRect = view ? view->Object().GetComponent<Engine::RectTransform>() : nullptr;
  auto* buttonRect = button ? button->Object().GetComponent<Engine::RectTransform>() : nullptr;
  if (!viewRect || !buttonRect) return;
  const Engine::UiRect shown = viewRect->LayoutRect();
  const Engine::UiRect target = buttonRect->LayoutRect();
  if (target.y < shown.y + SCROLL_MARGIN)
    view->ScrollBy({0.0f, shown.y + SCROLL_MARGIN - target.y});
  else if (target.Max().y > shown.Max().y - SCROLL_MARGIN)
    view->ScrollBy({0.0f, shown.Max().y - SCROLL_MARGIN - target.Max().y});
}

void StageCursor::Update(float deltaTime) {
  if (stageId == 0 && Count() > 0) HighlightSaved();
  if (stageId == 0 || !frame) return;
  if (HasChosen()) {
    // The choice is made: the frame stays still on its button (and vanishes with a hidden one).
    SetGlow(0.0f);
    return;
  }
  if (pressFrames > 0) --pressFrames;

  const Engine::InputState& input = Engine::Runtime::Current().Input();
  using Engine::GamepadButton;
  using Engine::Key;
  const std::int32_t dx =
      (input.GetKeyDown(Key::Right) || input.GetButtonDown(GamepadButton::DPadRight) ? 1 : 0) -
      (input.GetKeyDown(Key::Left) || input.GetButtonDown(GamepadButton::DPadLeft) ? 1 : 0);
  const std::int32_t dy =
      (input.GetKeyDown(Key::Down) || input.GetButtonDown(GamepadButton::DPadDown) ? 1 : 0) -
      (input.GetKeyDown(Key::Up) || input.GetButtonDown(GamepadButton::DPadUp) ? 1 : 0);
  if (dx != 0 || dy != 0) Move(dx, dy);
  if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space) ||
      input.GetButtonDown(GamepadButton::South))
    Choose();

  pulseTime = std::fmod(pulseTime + deltaTime, PULSE_PERIOD);
  const float wave =
      0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * pulseTime / PULSE_PERIOD);
  SetGlow(wave);
}

}  // namespace Select
