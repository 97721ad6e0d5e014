/*
 * Copies text in one pass over its bytes, replacing control characters with visible lowercase
 * hexadecimal escapes.
 */
#include "engine/core/PrintableText.h"

namespace Engine {

std::string PrintableText::Escape(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += HEX[b >> 4];
      out += HEX[b & 0xF];
      continue;
    }
    // U+0080 to U+009F, encoded C2 80 to C2 9F.
    if (b == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        out += "\\u00";
        out += HEX[next >> 4];
        out += HEX[next & 0xF];
        // The escape covers both bytes; without this step the second would be copied as a stray
        // continuation byte.
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace Engine
