/*
 * Converts between UTF-8 bytes and code points. Decode and Length step through the same decoder,
 * so the length equals the number of decoded entries even for malformed input; per-character state
 * indexed by that count depends on this.
 */
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one code point at `i`, advancing it; malformed input yields U+FFFD for one byte.
char32_t Next(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return REPLACEMENT;
  }
  if (i + static_cast<std::size_t>(length) > s.size()) {
    ++i;
    return REPLACEMENT;
  }
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    // Only the lead byte is consumed, so the byte that broke the sequence is decoded by itself: E2
    // 41 gives U+FFFD and then "A".
    if ((b & 0xC0) != 0x80) {
      ++i;
      return REPLACEMENT;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are not text.
  static constexpr char32_t MIN_FOR_LENGTH[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 would decode to 0, below the two-byte minimum of 0x80, so it is refused.
  if (cp < MIN_FOR_LENGTH[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return REPLACEMENT;
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

}  // namespace

std::vector<char32_t> Utf8::Decode(std::string_view text) {
  std::vector<char32_t> out;
  // Each code point uses at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
  return out;
}

// The lead byte carries the top bits and each following byte six more: 0x20AC becomes E2 82 AC.
std::string Utf8::Encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

int Utf8::Length(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    Next(text, i);
    ++count;
  }
  return count;
}

}  // namespace Engine
