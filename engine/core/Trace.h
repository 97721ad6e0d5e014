#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The event trace of `--trace FILE`: one line per event, `<seconds> <kind> <args>`, the time with
/// three decimals. Tests and tools outside the code read it, so the line format is stable. Every
/// line is flushed at once so that a reader can follow a running game. Main thread only.
///
/// Kinds in use: `scene <Name>`, `state <GameState>`, `se <name>`, `bgm <clip>`, `store`,
/// `error <message>`, `grid <row>`, `owner ...`, `slow-frame <milliseconds>` (a real window's
/// frame after the first, in wall time, past 50 ms).
class Trace {
 public:
  /// Starts tracing to `path` (truncated), or to standard output for "-". Also routes the error
  /// log into `error <message>` lines. Returns an error message when the file cannot be opened.
  static std::optional<std::string> Open(const std::string& path);
  /// Stops tracing, closes the file and detaches from the error log. Safe when not open.
  static void Close();
  /// Whether a trace file is open (callers may skip building the line).
  static bool Enabled();

  /// Writes `<seconds> <kind> <args>` (or `<seconds> <kind>` when `args` is empty). Line breaks in
  /// `args` are written as "\n" so that one event stays one line. Does nothing when not enabled.
  static void Line(std::string_view kind, std::string_view args = {});

  /// Replaces the clock (seconds since start-up). Null restores the default: the running
  /// Runtime's main-loop time; once it has gone, the time it ended at (so that the save on quit
  /// is stamped in order with the rest); the wall clock since Open before any Runtime ended.
  static void SetClock(std::function<double()> clock);
  /// Engine-internal: called by a Runtime as it is destroyed, with its main-loop time in seconds.
  static void RuntimeEnded(double seconds);

  /// Formats one line without writing it (the exact text Line writes, without the line break).
  static std::string Format(double seconds, std::string_view kind, std::string_view args);
};

}  // namespace Engine
