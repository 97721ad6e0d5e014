#pragma once
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class DrawList;
class InputState;
class SceneObject;
class UiPainter;
class UiTextInput;
class World;

/// Routes pointer events to the topmost raycast target of the canvases and hands the canvases'
/// quads to the renderer. One per Runtime (`Runtime::Current().Ui()`), which also owns the key and
/// gamepad bindings of on-screen buttons.
///
/// Hit order: canvases by sort order (highest first), inside a canvas the last drawn first (later
/// siblings over earlier ones, children over parents). Inactive objects, graphics without
/// RaycastTarget and everything under a GroupFader with BlocksRaycasts false are skipped, and so is
/// whatever a ScrollArea clips away. The hit graphic's event goes to the nearest object at or
/// above it with an active pointer handler (see PointerHandler for the delivery rules).
class UiSystem {
 public:
  /// Frame phase 2: delivers, in this order, the releases of last frame's virtual presses, this
  /// frame's pointer events, virtual events queued since the last dispatch (scripts), the presses
  /// of bound keys and gamepad buttons, the mouse wheel, and the focused text field's typing.
  void DispatchPointer(World& world, const InputState& input);
  /// Frame phase 9: appends every visible UI quad of `world`, in layout units (1080 x 1920, origin
  /// top-left), canvases by sort order and each canvas in hierarchy order (later on top).
  void CollectDraw(World& world, DrawList& out);

  /// The topmost object under `layoutPoint` that would receive a press there (a pointer handler's
  /// object), or null. `hit`, if given, receives the raycast graphic's object.
  SceneObject* FindTarget(World& world, Vector2 layoutPoint, SceneObject** hit = nullptr) const;
  /// Whether a press on `object` is possible now: active, not under a group that lets raycasts
  /// through, its rectangle's centre on screen and not clipped away. `order`, if given, receives
  /// its draw order (higher is on top).
  bool IsPressable(World& world, const SceneObject& object, int* order = nullptr) const;

  /// Virtual presses: the key, gamepad and script path to a button. They are delivered by the next
  /// DispatchPointer exactly like a pointer press whose hit test found `target`.
  /// Queues a pointer-down on `target`; returns the virtual pointer id for the release.
  int QueueVirtualDown(SceneObject& target);
  /// Queues the release (pointer-up, and a click if the target is still pressable).
  void QueueVirtualUp(int pointerId);
  /// Down in the next dispatch, up and click in the one after.
  int QueueVirtualPress(SceneObject& target);

  /// The keys and gamepad buttons bound to on-screen buttons.
  InputBindings& Bindings() { return bindings; }

  /// The text field that has the keyboard, or null.
  UiTextInput* Focused() const { return focused.Get(); }
  /// Moves the focus (null clears it); the field losing it ends its edit.
  void SetFocus(UiTextInput* field);

 private:
  struct Node;
  struct Press {
    Ref<SceneObject> target;
    Ref<SceneObject> dragTarget;
    Vector2 pressPosition{};
    Vector2 lastPosition{};
    bool dragging = false;
    bool isVirtual = false;
  };
  struct VirtualEvent {
    bool down = true;
    int pointerId = 0;
    Ref<SceneObject> target;
    bool releaseNextFrame = false;
  };

  std::vector<Node> BuildNodes(World& world) const;
  SceneObject* Resolve(SceneObject* hit, bool wantDrag, bool wantScroll) const;
  void PointerDown(World& world, int pointerId, Vector2 position, SceneObject* hit,
                   SceneObject* target, bool isVirtual);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(World& world, int pointerId, Vector2 position);
  void RunVirtual(World& world, const VirtualEvent& event);
  void PaintCaret(UiPainter& painter) const;

  std::map<int, Press> presses;
  std::vector<VirtualEvent> queued;
  std::vector<int> releaseNextFrame;
  int nextVirtualId = -1;
  Ref<UiTextInput> focused;
  InputBindings bindings;
};

}  // namespace Engine
