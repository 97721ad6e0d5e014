/*
 * Reads the clock at FrameStarted and again at FrameEnded, so the two must be called in pairs,
 * with Excuse between them because each start clears it.
 */
#include "engine/platform/internal/SlowFrameDetector.h"

#include <chrono>
#include <string>
#include <utility>

#include "engine/core/Trace.h"

namespace Engine {

SlowFrameDetector::SlowFrameDetector()
    : SlowFrameDetector([] {
        return std::chrono::duration<double, std::milli>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
      }) {}

SlowFrameDetector::SlowFrameDetector(Clock frameClock) : clock(std::move(frameClock)) {}

void SlowFrameDetector::FrameStarted() {
  started = clock();
  excused = false;
}

void SlowFrameDetector::FrameEnded(bool traced) {
  const double took = clock() - started;
  // ++frames stands first so that untraced frames count too; 50.0 ms passes, 50.9 is traced as 50.
  if (++frames > 1 && traced && !excused && took > SLOW_FRAME_MS)
    Trace::Line("slow-frame", std::to_string(static_cast<long>(took)));
}

}  // namespace Engine
