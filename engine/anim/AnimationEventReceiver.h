#pragma once
#include <string_view>

namespace Engine {

/// Implemented (as a second base, next to Component) by components that run clip events of the
/// animator on their object. Return true when `name` is one of the receiver's operations.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  /// Runs the operation `name`; false when it is not one of this receiver's.
  virtual bool OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace Engine
