#include "screens/select/StageCursor.h"

#include <algorithm>

#include "common/FocusFrame.h"
#include "common/save/SaveManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputBindings.h"
#include "engine/input/MenuInput.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "screens/select/GridLayouter.h"
#include "screens/select/StageButtonController.h"
#include "screens/select/StageButtonManager.h"

namespace Select {

namespace {

using Engine::SceneObject;

// Room kept between a scrolled-to button and the view's edge.
constexpr float SCROLL_MARGIN = 30.0f;
// Frames a press takes to reach its button's click (down, then up and click); a second Enter in
// between would press the same button twice.
constexpr int PRESS_FRAMES = 3;

}  // namespace

StageCursor& StageCursor::Create(SceneObject& parent, StageButtonManager& manager,
                                 UI::GridLayouter& grid, Engine::ScrollArea* view) {
  SceneObject& object = parent.CreateChild("StageCursor");
  object.AddComponent<Engine::RectTransform>();
  auto& cursor = object.AddComponent<StageCursor>();
  cursor.manager = &manager;
  cursor.grid = &grid;
  cursor.view = view;
  cursor.frame = &Common::FocusFrame::Create(object, "StageCursorFrame");
  StageCursor* self = &cursor;
  manager.beforeRebuild = [self] { self->ParkFrame(); };
  return cursor;
}

void StageCursor::OnStarted() {
  HighlightSaved();
}

void StageCursor::HighlightSaved() {
  const std::int32_t saved =
      Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 1);
  shown = manager ? manager->Shown() : 0;
  const std::int32_t first = Count() > 0 ? manager->StageButtons().front()->StageId() : 1;
  const std::int32_t place = saved - first + 1;
  if (Count() > 0) Highlight(place >= 1 && place <= Count() ? place : 1);
}

std::int32_t StageCursor::StageId() const {
  const StageButtonController* button = Button(place);
  return button ? button->StageId() : 0;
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
  if (place == 0 || HasChosen()) return;
  const std::int32_t count = Count();
  const std::int32_t columns = Columns();
  // A step off either end of a world's grid turns to the next or the previous open world.
  const int world = manager->World();
  if (dy == 0 && ((place + dx > count && manager->ShowWorld(world + 1)) ||
                  (place + dx < 1 && manager->ShowWorld(world - 1)))) {
    shown = manager->Shown();
    Highlight(dx > 0 ? 1 : Count());
    return;
  }
  std::int32_t target = std::clamp(place + dx, 1, count);
  if (dy != 0) {
    const std::int32_t row = (target - 1) / columns + dy;
    const std::int32_t lastRow = (count - 1) / columns;
    // A step down into a partly filled last row lands on its last stage rather than nowhere.
    if (row >= 0 && row <= lastRow) target = std::min(target + dy * columns, count);
  }
  Highlight(target);
}

void StageCursor::ParkFrame() {
  // The frame sits inside its button; it leaves before the buttons go, and comes back on the new
  // ones with the next update.
  if (frame) {
    frame->GetTransform().SetParent(&GetTransform(), false);
    frame->Hide();
  }
  place = 0;
}

bool StageCursor::Choose() {
  if (place == 0 || pressFrames > 0 || HasChosen()) return false;
  if (!Engine::InputBindings::Press(StageButtonController::ActionName(StageId()))) return false;
  pressFrames = PRESS_FRAMES;
  return true;
}

void StageCursor::Highlight(std::int32_t id) {
  StageButtonController* button = Button(id);
  if (!button || !frame) return;
  place = id;
  frame->Frame(button->Object());
  ScrollIntoView();
}

void StageCursor::ScrollIntoView() {
  StageButtonController* button = Button(place);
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
  // The buttons were made again (another world): start over on the saved stage or the first.
  if (manager && shown != manager->Shown()) place = 0;
  if (place == 0 && Count() > 0) HighlightSaved();
  if (place == 0 || !frame) return;
  if (HasChosen()) {
    // The choice is made: the frame stays still on its button (and vanishes with a hidden one).
    frame->SetBreathing(false);
    return;
  }
  if (pressFrames > 0) --pressFrames;

  const Engine::InputState& input = Engine::Runtime::Current().Input();
  const Engine::MenuInput::Step step = navigation.Update(input, deltaTime);
  if (step.Any()) Move(step.dx, step.dy);
  if (Engine::MenuInput::Confirm(input)) Choose();
}

}  // namespace Select
