#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// UTF-8 helpers. Malformed bytes decode to U+FFFD one byte at a time, so any byte string lays out.
class Utf8 {
 public:
  static std::vector<char32_t> Decode(std::string_view text);
  static std::string Encode(char32_t codepoint);
  /// Number of code points (what a text's character count is).
  static int Length(std::string_view text);
};

}  // namespace Engine
