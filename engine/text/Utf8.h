#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// UTF-8 helpers. Malformed bytes decode to U+FFFD one byte at a time, so any byte string lays out.
class Utf8 {
 public:
  /// The code points of `text`, one U+FFFD for each malformed byte.
  static std::vector<char32_t> Decode(std::string_view text);
  /// The UTF-8 bytes of one code point (typed text appended to a field).
  static std::string Encode(char32_t codepoint);
  /// Number of code points (what a text's character count is).
  static int Length(std::string_view text);
};

}  // namespace Engine
