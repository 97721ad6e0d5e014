/*
 * Passes vibration requests to one replaceable, process-wide handler and drops them while none is
 * set.
 */
#include "engine/platform/Haptics.h"

#include <utility>

namespace Engine {

namespace {

std::function<void(int)>& Handler() {
  // Constructed on first call, so static initialisation order does not matter.
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void Haptics::Pulse(int milliseconds) {
  // Zero or negative lengths never reach the handler.
  if (Handler() && milliseconds > 0) Handler()(milliseconds);
}

void Haptics::SetHandler(std::function<void(int)> handler) {
  Handler() = std::move(handler);
}

}  // namespace Engine
