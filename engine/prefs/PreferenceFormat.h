#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// A stored preference: a 32-bit integer, a float or a text.
using PreferenceValue = std::variant<int, float, std::string>;

/// The line format of `prefs.toml`: `KEY = value`, where value is a TOML integer, a TOML float or
/// a TOML string. Each line is read on its own so that one damaged line costs only its own key.
class PreferenceFormat {
 public:
  /// What one line of the file says.
  struct ParsedLine {
    /// Nothing to load, a key and its value, or a line the loader skips and reports.
    enum class Kind { Blank, Entry, Bad };
    /// Which of the three the line is.
    Kind LineKind = Kind::Blank;
    /// The key of an Entry, unquoted.
    std::string Key;
    /// The value of an Entry.
    PreferenceValue Value;
    /// What is wrong with a Bad line.
    std::string Error;
  };

  /// Reads one line (without its line break; a trailing carriage return is allowed). Blank lines
  /// and comments give Blank; tables, arrays, booleans, dates and multi-line strings give Bad.
  static ParsedLine ParseLine(std::string_view line);

  /// `KEY = value` for one entry, without a line break.
  static std::string EncodeEntry(std::string_view key, const PreferenceValue& value);
  /// A bare key when it is made only of ASCII letters, digits, '_' and '-', else a quoted one.
  static std::string EncodeKey(std::string_view key);
  /// The shortest text that reads back as the same float, always with a decimal point (or `inf`,
  /// `-inf`, `nan`).
  static std::string EncodeFloat(float value);
  /// A TOML basic string. Bytes that are not UTF-8 become U+FFFD, since TOML files are UTF-8.
  static std::string EncodeString(std::string_view text);
};

}  // namespace Engine
