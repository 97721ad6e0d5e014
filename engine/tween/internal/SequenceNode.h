#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/internal/TweenNode.h"

namespace Engine {

/// Engine-internal: the timeline behind a Sequence handle. Children and callbacks sit at start
/// times in seconds; within a pass they are visited in start order (ties in the order added), so a
/// child that ends mid-frame has shown its end value before the next one captures its start.
class SequenceNode final : public TweenNode {
 public:
  /// Seconds of one pass: the end of the last element.
  double PassDuration() const override { return duration; }
  /// Rewinds every child to its start values and re-arms every callback.
  void RenderStart() override;
  /// Walks the timeline to `pos` of pass `loop`, through any passes in between.
  void Render(int loop, double pos, bool silent) override;

  /// Places `child` (already detached from the runner) at `start` seconds.
  void AddChild(double start, std::shared_ptr<TweenNode> child);
  /// Places `callback` at `start` seconds.
  void AddCallback(double start, std::function<void()> callback);
  /// Lengthens the pass to at least `seconds`.
  void ExtendTo(double seconds);
  /// Start time of the last child placed by Append, Join or Insert (where Join places the next).
  double LastChildStart() const { return lastChildStart; }

 private:
  struct Element {
    double Start = 0;
    std::shared_ptr<TweenNode> Child;
    std::function<void()> Callback;
    bool Fired = false;
  };
  void Place(Element element);
  void RunForward(double to, bool silent);
  void RunBackward(double to);

  std::vector<Element> elements;
  double duration = 0;
  double lastChildStart = 0;
  int currentLoop = 0;
  double currentTime = 0;
};

}  // namespace Engine
