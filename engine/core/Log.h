#pragma once
#include <functional>
#include <string>

namespace Engine {

/// The developer log. Errors go to standard error and to an optional sink (the trace).
class Log {
 public:
  /// Writes one error line to standard error and hands it to the error sink, if one is set.
  static void Error(const std::string& message);
  /// Writes one information line to standard error.
  static void Info(const std::string& message);
  /// Receives every error message after it is printed; null removes it.
  static void SetErrorSink(std::function<void(const std::string&)> sink);
  /// Silences standard-error output (tests that provoke errors on purpose).
  static void SetQuiet(bool quiet);
};

}  // namespace Engine
