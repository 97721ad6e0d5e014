/*
 * Writes timestamped event lines to a file or standard output, with one mutex guarding the shared
 * state. Open installs an error sink that feeds Line, and Close removes it again. Line picks a
 * time through Now, builds the text with Format and flushes it before releasing the lock.
 */
#include "engine/core/Trace.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"

namespace Engine {

namespace {

struct TraceState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool ownsFile = false;
  std::function<double()> clock;
  std::chrono::steady_clock::time_point openedAt;
  std::optional<double> runtimeEndedAt;
};

TraceState& State() {
  static TraceState state;
  return state;
}

// The caller holds the mutex. A clock that was set wins over the running Runtime, then comes the
// recorded end time, and last the wall clock since Open.
double Now(TraceState& s) {
  if (s.clock) return s.clock();
  if (Runtime::HasCurrent()) return Runtime::Current().Time();
  // Headless, main-loop time runs far ahead of the wall clock: a line after the Runtime (the save
  // on quit) must not be stamped before the lines written while it ran.
  if (s.runtimeEndedAt) return *s.runtimeEndedAt;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.openedAt).count();
}

}  // namespace

std::optional<std::string> Trace::Open(const std::string& path) {
  // An earlier trace is closed first, so a failed open leaves tracing off instead of continuing in
  // the old file.
  Close();
  TraceState& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (path == "-") {
      s.file = stdout;
      s.ownsFile = false;
    } else {
      s.file = std::fopen(path.c_str(), "w");
      if (!s.file) return "cannot open trace file " + path + ": " + std::strerror(errno);
      s.ownsFile = true;
    }
    s.openedAt = std::chrono::steady_clock::now();
    // Otherwise the end time of an earlier Runtime would stamp the first lines of this trace.
    s.runtimeEndedAt.reset();
  }
  Log::SetErrorSink([](const std::string& message) { Trace::Line("error", message); });
  return std::nullopt;
}

void Trace::Close() {
  TraceState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.file) return;
  Log::SetErrorSink(nullptr);
  // Standard output belongs to the process, so it is flushed but stays open.
  if (s.ownsFile)
    std::fclose(s.file);
  else
    std::fflush(s.file);
  s.file = nullptr;
  s.ownsFile = false;
}

bool Trace::Enabled() {
  TraceState& s = State();
  std::lock_guard lock(s.mutex);
  return s.file != nullptr;
}

// 1.5 seconds, "se" and "jump" give "1.500 se jump". Only args are escaped, so kind must not
// contain a line break.
std::string Trace::Format(double seconds, std::string_view kind, std::string_view args) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", seconds);
  std::string line = time;
  line += ' ';
  line += kind;
  if (!args.empty()) {
    line += ' ';
    for (char c : args) {
      if (c == '\n')
        line += "\\n";
      else if (c == '\r')
        line += "\\r";
      else
        line += c;
    }
  }
  return line;
}

void Trace::Line(std::string_view kind, std::string_view args) {
  TraceState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.file) return;
  // The clock is called with the mutex held and the mutex is not recursive, so a clock function
  // must not call back into Trace.
  const std::string line = Format(Now(s), kind, args) + '\n';
  std::fwrite(line.data(), 1, line.size(), s.file);
  std::fflush(s.file);
}

void Trace::RuntimeEnded(double seconds) {
  TraceState& s = State();
  std::lock_guard lock(s.mutex);
  s.runtimeEndedAt = seconds;
}

void Trace::SetClock(std::function<double()> clock) {
  TraceState& s = State();
  std::lock_guard lock(s.mutex);
  s.clock = std::move(clock);
}

}  // namespace Engine
