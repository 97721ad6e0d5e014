#pragma once
#include "engine/core/Math.h"

namespace Engine {

/// What a pointer event carries to a handler. Positions are screen layout units (1080 x 1920,
/// origin top-left).
struct PointerData {
  /// 0 the mouse, 1.. fingers; negative ids are the virtual pointers of bound keys and scripts.
  int PointerId = 0;
  /// Where the pointer is, in screen layout units (1080 x 1920, origin top-left).
  Vector2 Position{};
  /// Movement since the last event of this pointer (drags).
  Vector2 Delta{};
  /// Position of the pointer-down that began this press.
  Vector2 PressPosition{};
  /// Wheel steps (scroll events), positive away from the user.
  float Wheel = 0.0f;
  /// True for presses that come from a bound key, a gamepad or a script rather than a pointer.
  bool Virtual = false;
};

/// Implemented by components (next to Component as a second base) that take pointer events. The
/// UI system hit-tests raycast-target graphics, then hands the event to every active and enabled
/// handler on the nearest object, from the hit graphic's object upwards, that has one.
/// Delivery rules: a down captures that object for its pointer; the up goes to the captured object
/// (unless it became inactive meanwhile); a click follows the up only when the up lands on the same
/// object, and a press that turned into a drag of another handler (a scroll area) gives no click.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// A press began on the element.
  virtual void OnPointerDown(const PointerData& data) { (void)data; }
  /// A press that began on the element ended.
  virtual void OnPointerUp(const PointerData& data) { (void)data; }
  /// A press began and ended on the element.
  virtual void OnPointerClick(const PointerData& data) { (void)data; }
  /// Moves of a captured pointer; delivered to the nearest handler whose HandlesDrag is true.
  virtual void OnDrag(const PointerData& data) { (void)data; }
  /// Mouse wheel over the element; delivered to the nearest handler whose HandlesScroll is true.
  virtual void OnScroll(const PointerData& data) { (void)data; }
  /// Whether the handler takes drags (then OnDrag is called).
  virtual bool HandlesDrag() const { return false; }
  /// Whether the handler takes the wheel (then OnScroll is called).
  virtual bool HandlesScroll() const { return false; }
};

}  // namespace Engine
