#pragma once
#include "engine/input/InputState.h"

namespace Engine {

/// Steps through a menu from the arrow keys and WASD, the d-pad and the left stick (which holds
/// the d-pad): one step when a direction goes down, and while it stays held another after
/// REPEAT_DELAY and then every REPEAT_INTERVAL, as a held key repeats in a text field. One per
/// menu that reads it; call Update once a frame.
class MenuInput {
 public:
  /// Seconds a direction is held before it repeats, and between repeats.
  static constexpr float REPEAT_DELAY = 0.4f;
  static constexpr float REPEAT_INTERVAL = 0.12f;

  /// One frame's step: columns to the right (negative: left), rows down (negative: up).
  struct Step {
    /// Columns to the right; negative to the left.
    int dx = 0;
    /// Rows down; negative up.
    int dy = 0;
    /// Whether the menu should move at all this frame.
    bool Any() const { return dx != 0 || dy != 0; }
  };

  /// This frame's step for `deltaTime` seconds of holding.
  Step Update(const InputState& input, float deltaTime);
  /// Forgets the held direction (a menu that was away does not repeat on its return).
  void Reset();

  /// Whether a press key went down this frame: Enter, Space or the gamepad's South.
  static bool Confirm(const InputState& input);

 private:
  Step held;
  float untilRepeat = 0.0f;
};

}  // namespace Engine
