/*
 * Escapes messages on their way out, steered by one sink and one quiet flag that the whole process
 * shares.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/PrintableText.h"

namespace Engine {

namespace {
// Built on the first call, so logging during static initialisation still finds a valid sink.
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
bool quietLog = false;
}  // namespace

// Messages quote names from files and flags, which may hold anything.
void Log::Error(const std::string& message) {
  const std::string safe = PrintableText::Escape(message);
  if (!quietLog) std::fprintf(stderr, "error: %s\n", safe.c_str());
  // Quiet mode mutes only the printing; the sink still gets the escaped text.
  if (Sink()) Sink()(safe);
}

void Log::Info(const std::string& message) {
  if (!quietLog) std::fprintf(stderr, "%s\n", PrintableText::Escape(message).c_str());
}

void Log::SetErrorSink(std::function<void(const std::string&)> sink) {
  Sink() = std::move(sink);
}

void Log::SetQuiet(bool quiet) {
  quietLog = quiet;
}

}  // namespace Engine
