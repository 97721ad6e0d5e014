/*
 * Moves one framed place over the grid's cells and the button rows below them, counted as a single
 * run of rows. Each Update handles the palette keys, clamps the place to the grid's present shape,
 * applies a navigation step, moves the frame and last acts on a confirm. Cells are painted through
 * the `paint` callback, while buttons get a queued pointer press.
 */
#include "screens/editor/EditorCursor.h"

#include <algorithm>
#include <cmath>

#include "common/FocusFrame.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "screens/editor/EditorGrid.h"

namespace Editor {

namespace {

// Frames a press takes to reach its button's click (down, then up and click).
constexpr int PRESS_FRAMES = 3;

constexpr Engine::Key NUMBERS[] = {Engine::Key::Num1, Engine::Key::Num2, Engine::Key::Num3,
                                   Engine::Key::Num4, Engine::Key::Num5, Engine::Key::Num6,
                                   Engine::Key::Num7, Engine::Key::Num8, Engine::Key::Num9};

// A missing object or rectangle counts as 0, so empty entries can still be compared.
float Middle(const Engine::SceneObject* object) {
  const auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
  return rect ? rect->LayoutRect().Center().x : 0.0f;
}

}  // namespace

void EditorCursor::OnCreated() {
  if (!grid) return;
  // The grid calls this before it destroys its cells; a frame parented to one of them would go
  // with it.
  grid->onRebuild = [this] {
    if (!frame || !home) return;
    frame->Hide();
    frame->GetTransform().SetParent(&home->GetTransform(), false);
  };
}

int EditorCursor::GridRows() const {
  return grid ? grid->Rows() : 0;
}

int EditorCursor::Width(int atRow) const {
  if (atRow < GridRows()) return grid->Columns();
  // With a grid of four rows, row 4 is the first button row, index 0.
  return static_cast<int>(buttonRows[static_cast<std::size_t>(atRow - GridRows())].size());
}

Engine::SceneObject* EditorCursor::At(int atRow, int atColumn) const {
  if (atRow < GridRows()) return grid->CellObject(atColumn, atRow);
  const auto& buttons = buttonRows[static_cast<std::size_t>(atRow - GridRows())];
  return atColumn < static_cast<int>(buttons.size())
             ? buttons[static_cast<std::size_t>(atColumn)].Get()
             : nullptr;
}

void EditorCursor::Place(int newColumn, int newRow) {
  // The row is settled first because the column's limit depends on it.
  row = std::clamp(newRow, 0, std::max(0, GridRows() + static_cast<int>(buttonRows.size()) - 1));
  column = std::clamp(newColumn, 0, std::max(0, Width(row) - 1));
}

void EditorCursor::StepAside() {
  if (frame) frame->Hide();
}

void EditorCursor::Update(float deltaTime) {
  // Counts down even while blocked, so the lock does not outlast a window.
  if (pressFrames > 0) --pressFrames;
  if (blocked && blocked()) {
    navigation.Reset();
    return;
  }
  const Engine::InputState& input = Engine::Runtime::Current().Input();
  for (int i = 0; i < static_cast<int>(std::size(NUMBERS)); ++i)
    if (input.GetKeyDown(NUMBERS[i]) && pickKind) pickKind(i);
  if (stepKind && (input.GetKeyDown(Engine::Key::RightBracket) ||
                   input.GetButtonDown(Engine::GamepadButton::North)))
    stepKind(1);
  if (stepKind && input.GetKeyDown(Engine::Key::LeftBracket)) stepKind(-1);

  // The grid may have changed shape since the last frame.
  Place(column, row);
  const Engine::MenuInput::Step step = navigation.Update(input, deltaTime);
  if (step.Any()) {
    const int fromRow = row;
    const float x = Middle(At(row, column));
    Place(column, row + step.dy);
    // Up and down the cursor keeps its place across the screen: the row's nearest entry.
    if (row != fromRow) {
      float best = 0.0f;
      for (int c = 0; c < Width(row); ++c) {
        const float distance = std::abs(Middle(At(row, c)) - x);
        // An entry must be more than one unit nearer to win, so near ties go to the left: of
        // distances 40, 39.5 and 10, the second is passed over and the third chosen.
        if (c == 0 || distance < best - 1.0f) {
          best = distance;
          column = c;
        }
      }
    }
    Place(column + step.dx, row);
  }
  Engine::SceneObject* target = At(row, column);
  const bool byKeys = input.LastDevice() == Engine::InputDevice::Keyboard ||
                      input.LastDevice() == Engine::InputDevice::Gamepad;
  if (frame && target && (step.Any() || byKeys)) frame->Frame(*target);
  if (!Engine::MenuInput::Confirm(input) || pressFrames > 0 || !target) return;
  if (row < GridRows()) {
    if (paint) paint(column, row);
    return;
  }
  Engine::UiPointer::QueuePress(*target);
  // Confirms are ignored for the next two updates and accepted again on the third, when the count
  // reaches 0.
  pressFrames = PRESS_FRAMES;
}

}  // namespace Editor
