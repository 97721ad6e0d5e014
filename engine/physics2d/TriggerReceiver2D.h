#pragma once

namespace Engine {

class BoxCollider2D;

/// Implemented (as a second base, next to Component) by components that react to the contacts of
/// the boxes on their object; `other` is the box on the other object.
class TriggerReceiver2D {
 public:
  virtual ~TriggerReceiver2D() = default;
  /// A contact with `other` began.
  virtual void OnTriggerEnter2D(BoxCollider2D& other) { (void)other; }
  /// The contact with `other` ended.
  virtual void OnTriggerExit2D(BoxCollider2D& other) { (void)other; }
};

}  // namespace Engine
