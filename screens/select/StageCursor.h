#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class ScrollArea;
class SceneObject;
class UiImage;
}  // namespace Engine

namespace Select {

class StageButtonManager;
class StageButtonController;
namespace UI {
class GridLayouter;
}

/// The keyboard and gamepad way through the stage grid: one highlighted stage, moved by the arrow
/// keys and the d-pad (left/right by one stage, up/down by one row of the grid), chosen by Enter,
/// Space or gamepad South. A choice presses the highlighted button through its input binding, so
/// it is exactly a tap on that button. The cursor falls still once any stage has been chosen.
class StageCursor : public Engine::Component {
 public:
  /// Layout units the frame stands out of the button on every side.
  static constexpr float FRAME_OUTSET = 22.0f;
  /// One pixel of the frame's art, in layout units (the buttons' own pixel size).
  static constexpr float FRAME_PIXEL = 6.0f;
  /// Seconds per breath of the frame (its yellow warms to orange and back).
  static constexpr float PULSE_PERIOD = 0.9f;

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
  std::int32_t StageId() const { return stageId; }
  /// Moves the highlight `dx` stages along and `dy` rows down (negative: up), kept on the grid.
  void Move(std::int32_t dx, std::int32_t dy);
  /// Presses the highlighted stage's button; false when nothing was pressed.
  bool Choose();
  /// Whether a stage has been chosen on this screen (by any device).
  bool HasChosen() const;

 protected:
  void OnStarted() override;
  void Update(float deltaTime) override;

 private:
  void HighlightSaved();
  std::int32_t Count() const;
  std::int32_t Columns() const;
  StageButtonController* Button(std::int32_t id) const;
  void Highlight(std::int32_t id);
  void ScrollIntoView();
  /// The frame's ring colour, 0 (butter yellow) to 1 (orange).
  void SetGlow(float amount);

  Engine::Ref<Engine::SceneObject> frame;
  std::vector<Engine::Ref<Engine::UiImage>> glow;
  std::int32_t stageId = 0;
  float pulseTime = 0.0f;
  int pressFrames = 0;
};

}  // namespace Select
