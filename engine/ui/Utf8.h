#pragma once
// Small UTF-8 helpers for text fields: code-point counting, splitting and encoding.
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

/// The code points of `text`; a malformed byte becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
/// Appends `c` to `out` as UTF-8.
void Append(std::string& out, char32_t c);
std::string Encode(const std::vector<char32_t>& codepoints);

}  // namespace Engine::Utf8
