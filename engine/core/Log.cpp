/*
 * Writes messages to standard error and hands errors to one replaceable sink, which quiet mode
 * does not silence.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
// Built on first use, so logging during static initialisation finds it ready.
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
bool quietLog = false;
}  // namespace

void Log::Error(const std::string& message) {
  if (!quietLog) std::fprintf(stderr, "error: %s\n", message.c_str());
  if (Sink()) Sink()(message);
}

void Log::Info(const std::string& message) {
  if (!quietLog) std::fprintf(stderr, "%s\n", message.c_str());
}

void Log::SetErrorSink(std::function<void(const std::string&)> sink) {
  Sink() = std::move(sink);
}

void Log::SetQuiet(bool quiet) {
  quietLog = quiet;
}

}  // namespace Engine
