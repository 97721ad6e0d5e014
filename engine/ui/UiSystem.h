#pragma once

namespace Engine {

class DrawList;
class InputState;
class World;

/// Routes pointer events to the topmost raycast target of the canvases and hands the canvases'
/// quads to the renderer. One per Runtime (`Runtime::Current().Ui()`).
class UiSystem {
 public:
  /// Frame phase 2: delivers this frame's pointer events, bound keys and virtual presses.
  void DispatchPointer(World& world, const InputState& input);
  /// Frame phase 9: appends every visible UI quad of `world`, in layout units (1080 x 1920, origin
  /// top-left), canvases by sort order and each canvas in hierarchy order (later on top).
  void CollectDraw(World& world, DrawList& out);
};

}  // namespace Engine
