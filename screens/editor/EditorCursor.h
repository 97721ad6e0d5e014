#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/MenuInput.h"

namespace Common {
class FocusFrame;
}
namespace Engine {
class SceneObject;
}

namespace Editor {

class EditorGrid;

/// The editor's keyboard and gamepad way: one framed place that walks the grid's cells and, below
/// them, every row of buttons (the arrows, WASD, the d-pad and the stick; up and down it keeps its
/// place across the screen). Enter, Space or South paint the cell it frames or press the button,
/// the path a tap takes. The number keys choose the palette's kinds, the brackets and North step
/// through it. It keeps still while a text field has the keyboard or `blocked` says so.
class EditorCursor : public Engine::Component {
 public:
  // Scene data.
  EditorGrid* grid = nullptr;
  /// Rows of buttons below the grid, top row first.
  std::vector<std::vector<Engine::Ref<Engine::SceneObject>>> buttonRows;
  Engine::Ref<Common::FocusFrame> frame;
  /// Where the frame waits while the grid's cells are rebuilt.
  Engine::Ref<Engine::SceneObject> home;
  /// True while something else has the keys (a window, a text field).
  std::function<bool()> blocked;
  /// Paints the chosen kind at a cell (column, row from the top).
  std::function<void(int, int)> paint;
  /// Chooses the palette's kind `index`; steps it by `by`.
  std::function<void(int)> pickKind;
  std::function<void(int)> stepKind;

  /// The cell or button framed: rows below the grid's count on from its last.
  int Row() const { return row; }
  int Column() const { return column; }
  void Place(int newColumn, int newRow);
  /// A touch painted: the frame steps aside until a key moves it.
  void StepAside();

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  int GridRows() const;
  int Width(int atRow) const;
  Engine::SceneObject* At(int atRow, int atColumn) const;

  Engine::MenuInput navigation;
  int row = 0;
  int column = 0;
  int pressFrames = 0;
};

}  // namespace Editor
