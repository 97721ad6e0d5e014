#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Locale-free float text, as std::from_chars / std::to_chars give it. The libc++ of the browser
/// build has neither for floating point, so there the portable versions below stand in; the
/// desktop build uses the standard ones and its tests hold the two to the same results.
class FloatText {
 public:
  /// Why a parse failed.
  enum class Error { None, NotANumber, OutOfRange };

  /// The whole of `text` as a float in from_chars' general format (optional '-', digits with an
  /// optional point, optional exponent; "inf", "infinity" and "nan" in any case).
  static std::optional<float> Parse(std::string_view text, Error* error = nullptr);
  /// The shortest text that reads back as exactly `value` (to_chars without a precision).
  static std::string Format(float value);

  /// Parse without <charconv> floats, as the browser build parses.
  static std::optional<float> ParsePortable(std::string_view text, Error* error = nullptr);
  /// Format without <charconv> floats, as the browser build formats.
  static std::string FormatPortable(float value);
};

}  // namespace Engine
