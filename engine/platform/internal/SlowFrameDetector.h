#pragma once
#include <functional>

namespace Engine {

/// Names the frames that keep a player waiting: a frame after the first that takes longer than
/// SLOW_FRAME_MS of its clock, from its start to its present, is traced as `slow-frame MS` (whole
/// milliseconds, rounded down).
/// The first frame is start-up (a GL driver builds its shaders on first use) and is timed as such
/// elsewhere. The clock is the wall clock unless a test gives it another.
class SlowFrameDetector {
 public:
  static constexpr double SLOW_FRAME_MS = 50.0;
  /// Milliseconds from any fixed moment.
  using Clock = std::function<double()>;

  SlowFrameDetector();
  explicit SlowFrameDetector(Clock clock);

  void FrameStarted();
  /// The frame under way does a check's work (a script's screenshot, its picture written to a
  /// file): it is not named, however long it takes.
  void Excuse() { excused = true; }
  /// The frame started last has ended: traced when slow and `traced` (a real window's frame with
  /// a trace open).
  void FrameEnded(bool traced);

 private:
  Clock clock;
  double started = 0.0;
  long frames = 0;
  bool excused = false;
};

}  // namespace Engine
