#pragma once

namespace Engine {

class InputState;
class World;

/// Routes pointer events to the topmost raycast target of the canvases. (Filled in by the UI
/// module.)
class UiSystem {
 public:
  /// Frame phase 2.
  void DispatchPointer(World& world, const InputState& input);
};

}  // namespace Engine
