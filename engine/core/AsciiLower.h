#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace Engine {

/// `text` with its ASCII letters in lower case, whatever the locale: for names typed in scripts
/// and for asset names made from display names ("Blob" -> "blob").
inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace Engine
