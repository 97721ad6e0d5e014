#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/MenuInput.h"

namespace Common {
class FocusFrame;
}
namespace Engine {
class ScrollArea;
class SceneObject;
}  // namespace Engine

namespace Select {

class StageButtonManager;
class StageButtonController;
namespace UI {
class GridLayouter;
}

/// The keyboard and gamepad way through the stage grid: one highlighted stage, moved by the arrow
/// keys, WASD, the d-pad and the left stick (left/right by one stage, up/down by one row of the
/// grid; a held direction repeats), chosen by Enter, Space or gamepad South. A choice presses the
/// highlighted button through its input binding, so it is exactly a tap on that button. The cursor
/// falls still once any stage has been chosen.
class StageCursor : public Engine::Component {
 public:
  // Scene data (never reassigned).
  Engine::Ref<StageButtonManager> manager;
  /// The grid the buttons sit in: its column count is the length of an up/down step.
  Engine::Ref<UI::GridLayouter> grid;
  /// The view the grid scrolls in; a highlighted button is scrolled into it. May be null.
  Engine::Ref<Engine::ScrollArea> view;

  /// Builds the cursor with its frame on a new child of `parent`.
  static StageCursor& Create(Engine::SceneObject& parent, StageButtonManager& manager,
                             UI::GridLayouter& grid, Engine::ScrollArea* view);

  /// The highlighted stage id; 0 while there are no buttons.
  std::int32_t StageId() const;
  /// Moves the highlight `dx` stages along and `dy` rows down (negative: up), kept on the grid;
  /// a step along off either end of the grid shows the next or the previous world when it is
  /// open.
  void Move(std::int32_t dx, std::int32_t dy);
  /// Presses the highlighted stage's button; false when nothing was pressed.
  bool Choose();
  /// Takes the frame out of the buttons, which are about to be made again.
  void ParkFrame();
  /// Whether a stage has been chosen on this screen (by any device).
  bool HasChosen() const;

 protected:
  void OnStarted() override;
  void Update(float deltaTime) override;

 private:
  void HighlightSaved();
  std::int32_t Count() const;
  std::int32_t Columns() const;
  /// The button at `place` (1 for the first of the world shown), or null.
  StageButtonController* Button(std::int32_t place) const;
  void Highlight(std::int32_t place);
  void ScrollIntoView();
  Engine::Ref<Common::FocusFrame> frame;
  Engine::MenuInput navigation;
  /// The highlighted button's place in the world shown (from 1); 0 while none is.
  std::int32_t place = 0;
  /// The manager's Shown() when the buttons were last highlighted.
  int shown = 0;
  int pressFrames = 0;
};

}  // namespace Select
