/*
 * Turns one line of text into a key with a typed value, and turns such an entry back into a line.
 * Parsing first checks the bytes of the whole line, then moves a single position through key,
 * equals sign, value and trailing comment; quoted parts go to one reader and other values to a
 * number reader, and the first problem ends the walk with a message. Encoding picks a spelling by
 * the type of the value, so that parsing gives the same type back. Both directions share the tests
 * for bare key characters and for UTF-8, and nothing is remembered between calls.
 */
#include "engine/prefs/PreferenceFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/FloatText.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

using Kind = PreferenceFormat::ParsedLine::Kind;

bool IsBareKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// Length of the UTF-8 sequence at `s[i]`, or 0 when it is not a well-formed one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  if (b < 0x80) return 1;
  // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so these lead
  // bytes get 0 just like a stray continuation byte.
  if (b >= 0xC2 && b <= 0xDF)
    n = 2, cp = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF)
    n = 3, cp = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4)
    n = 4, cp = b & 0x07;
  else
    return 0;
  // A sequence cut off by the end of the text is malformed; testing it here also keeps the loop
  // below inside s.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Two-byte forms need no test, since lead bytes from C2 up give at least 0x80. The bytes E0 80
  // AF decode to 0x2F, which is below 0x800, and are refused as overlong.
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return 0;
  return n;
}

// Reads a quoted string starting at `s[pos]` (a quote); advances `pos` past the closing quote.
std::optional<std::string> ReadQuoted(std::string_view s, std::size_t& pos, std::string& error) {
  const char quote = s[pos];
  // Three quotes in a row would open a multi-line string. An empty string at the end of the line
  // gives only two characters here, so it passes and closes in the first turn of the loop.
  if (s.substr(pos, 3) == std::string(3, quote)) {
    error = "multi-line strings are not used by this store";
    return std::nullopt;
  }
  std::string out;
  for (std::size_t i = pos + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == quote) {
      pos = i + 1;
      return out;
    }
    // Single quotes make a literal string, in which a backslash is an ordinary character.
    if (c != '\\' || quote == '\'') {
      out += c;
      continue;
    }
    // A backslash at the very end leaves nothing to escape; the break leaves the loop and ends in
    // the unterminated-string error.
    if (++i >= s.size()) break;
    switch (s[i]) {
      case 'b':
        out += '\b';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'f':
        out += '\f';
        break;
      case 'r':
        out += '\r';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case 'u':
      case 'U': {
        const std::size_t digits = s[i] == 'u' ? 4 : 8;
        std::uint32_t cp = 0;
        // i is still inside s, so i + 1 is at most its size and substr cannot throw. A tail that
        // is too short is caught by the size test below.
        const auto hex = s.substr(i + 1, digits);
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), cp, 16);
        if (hex.size() != digits || ec != std::errc{} || end != hex.data() + hex.size() ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
          error = "bad unicode escape";
          return std::nullopt;
        }
        out += Utf8::Encode(static_cast<char32_t>(cp));
        // Moves to the last hex digit; the loop's own increment then steps past it.
        i += digits;
        break;
      }
      default:
        error = std::string("unknown escape \\") + s[i];
        return std::nullopt;
    }
  }
  error = "unterminated string";
  return std::nullopt;
}

// The spelling decides the type: 1_000 gives the integer 1000, while 1e3 and 1000.0 give floats.
// Underscores are dropped first, then the rules that the parsing functions do not enforce are
// checked. A form such as 0x10 fails because from_chars stops at the x.
std::optional<PreferenceValue> ReadNumber(std::string_view token, std::string& error) {
  std::string digits;
  bool isFloat = false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const char c = token[i];
    if (c == '_') {
      // An underscore must sit between two digits.
      const bool ok = i > 0 && i + 1 < token.size() && std::isdigit((unsigned char)token[i - 1]) &&
                      std::isdigit((unsigned char)token[i + 1]);
      if (!ok) {
        error = "misplaced '_' in number: " + std::string(token);
        return std::nullopt;
      }
      continue;
    }
    if (c == '.' || c == 'e' || c == 'E') isFloat = true;
    digits += c;
  }
  // A view into digits without its sign, so that -5 and 5 pass the same checks; digits must not
  // change after this.
  const std::string_view body = digits.size() && (digits[0] == '+' || digits[0] == '-')
                                    ? std::string_view(digits).substr(1)
                                    : std::string_view(digits);
  if (body == "inf" || body == "nan") {
    const float v = body == "inf" ? std::numeric_limits<float>::infinity()
                                  : std::numeric_limits<float>::quiet_NaN();
    return PreferenceValue(digits[0] == '-' ? -v : v);
  }
  // TOML forbids leading zeros and bare dots; from_chars alone would accept them.
  const bool leadingZero =
      body.size() > 1 && body[0] == '0' && std::isdigit((unsigned char)body[1]);
  // With -1.e3 the body is 1.e3, the dot is followed by a letter, and the number is refused.
  const std::size_t dot = body.find('.');
  const bool dotOk = dot == std::string_view::npos || (dot > 0 && dot + 1 < body.size() &&
                                                       std::isdigit((unsigned char)body[dot - 1]) &&
                                                       std::isdigit((unsigned char)body[dot + 1]));
  // The empty test comes first because body[0] is read next. A line like KEY = # note arrives here
  // with an empty token.
  if (body.empty() || !std::isdigit((unsigned char)body[0]) || leadingZero || !dotOk) {
    error = "not a number: " + std::string(token);
    return std::nullopt;
  }
  // from_chars takes a leading minus but not a plus, so only the plus is skipped.
  const char* first = digits.data() + (digits[0] == '+' ? 1 : 0);
  const char* last = digits.data() + digits.size();
  if (isFloat) {
    FloatText::Error failure = FloatText::Error::None;
    const std::optional<float> v =
        FloatText::Parse(std::string_view(first, static_cast<std::size_t>(last - first)), &failure);
    if (!v) {
      error = failure == FloatText::Error::OutOfRange ? "float out of range: " + std::string(token)
                                                      : "not a number: " + std::string(token);
      return std::nullopt;
    }
    return PreferenceValue(*v);
  }
  std::int32_t v = 0;
  // 2147483647 still fits; 2147483648 is reported as out of range and is neither wrapped nor
  // turned into a float.
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc{} || end != last) {
    error = ec == std::errc::result_out_of_range ? "integer out of range: " + std::string(token)
                                                 : "not a number: " + std::string(token);
    return std::nullopt;
  }
  return PreferenceValue(static_cast<int>(v));
}

PreferenceFormat::ParsedLine Bad(std::string error) {
  PreferenceFormat::ParsedLine line;
  line.LineKind = Kind::Bad;
  line.Error = std::move(error);
  return line;
}

}  // namespace

PreferenceFormat::ParsedLine PreferenceFormat::ParseLine(std::string_view s) {
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  // The whole line is checked before parsing, comments included, so the steps below meet only
  // well-formed UTF-8 and no control character but the tab.
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b < 0x20 && b != '\t') || b == 0x7F) return Bad("control character in line");
    const std::size_t n = Utf8Length(s, i);
    if (n == 0) return Bad("not UTF-8 text");
    i += n;
  }
  std::size_t pos = 0;
  auto skipSpace = [&] {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
  };
  skipSpace();
  // A default ParsedLine has the kind Blank.
  if (pos == s.size() || s[pos] == '#') return {};

  ParsedLine line;
  std::string error;
  if (s[pos] == '"' || s[pos] == '\'') {
    auto key = ReadQuoted(s, pos, error);
    if (!key) return Bad(error);
    line.Key = std::move(*key);
  } else if (s[pos] == '[') {
    return Bad("tables are not used by this store");
  } else {
    const std::size_t start = pos;
    while (pos < s.size() && IsBareKeyChar(s[pos])) ++pos;
    if (pos == start) return Bad("expected a key");
    line.Key = std::string(s.substr(start, pos - start));
  }
  skipSpace();
  // Tested before the equals sign so that a.b = 1 gets a message of its own.
  if (pos < s.size() && s[pos] == '.') return Bad("dotted keys are not used by this store");
  if (pos == s.size() || s[pos] != '=') return Bad("expected '=' after the key");
  ++pos;
  skipSpace();
  if (pos == s.size()) return Bad("missing value");

  if (s[pos] == '"' || s[pos] == '\'') {
    auto text = ReadQuoted(s, pos, error);
    if (!text) return Bad(error);
    line.Value = std::move(*text);
  } else {
    const std::size_t start = pos;
    while (pos < s.size() && !IsSpace(s[pos]) && s[pos] != '#') ++pos;
    const std::string_view token = s.substr(start, pos - start);
    // ReadNumber would refuse these tokens too; the tests here only give a clearer message.
    if (token == "true" || token == "false") return Bad("booleans are not used by this store");
    if (token.starts_with('[') || token.starts_with('{'))
      return Bad("arrays and tables are not used by this store");
    auto number = ReadNumber(token, error);
    if (!number) return Bad(error);
    line.Value = std::move(*number);
  }
  skipSpace();
  // Catches leftovers such as the 2 in KEY = 1 2.
  if (pos < s.size() && s[pos] != '#') return Bad("unexpected text after the value");
  line.LineKind = Kind::Entry;
  return line;
}

std::string PreferenceFormat::EncodeKey(std::string_view key) {
  // An empty key has to be quoted, since ParseLine expects at least one character in a bare one.
  bool bare = !key.empty();
  for (char c : key) bare = bare && IsBareKeyChar(c);
  return bare ? std::string(key) : EncodeString(key);
}

std::string PreferenceFormat::EncodeFloat(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::string text = FloatText::Format(value);
  // Without a decimal point the text would read back as an integer (or a float without one).
  if (text.find('.') == std::string::npos) {
    // The addition goes in front of an exponent: 1e+20 becomes 1.0e+20, while 3 becomes 3.0.
    const std::size_t e = text.find('e');
    text.insert(e == std::string::npos ? text.size() : e, ".0");
  }
  return text;
}

std::string PreferenceFormat::EncodeString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\b':
        out += "\\b";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\f':
        out += "\\f";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      default:
        break;
    }
    if (b < 0x20 || b == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", b);
      out += escape;
      ++i;
      continue;
    }
    const std::size_t n = Utf8Length(text, i);
    // Only one byte is given up, and reading resumes right after it: 41 FF 42 becomes A, U+FFFD,
    // B.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out += text.substr(i, n);
    i += n;
  }
  out += '"';
  return out;
}

std::string PreferenceFormat::EncodeEntry(std::string_view key, const PreferenceValue& value) {
  std::string line = EncodeKey(key) + " = ";
  // The spelling carries the type: the integer 3 is written as 3, the float as 3.0 and the text in
  // quotes.
  if (const int* i = std::get_if<int>(&value))
    line += std::to_string(*i);
  else if (const float* f = std::get_if<float>(&value))
    line += EncodeFloat(*f);
  else
    line += EncodeString(std::get<std::string>(value));
  return line;
}

}  // namespace Engine
